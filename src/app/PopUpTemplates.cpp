/*
 * Keeps a table with one optional entry per pop-up kind, indexed by the enumeration value, holding
 * a template name, a builder and a request factory. Register fills an entry, NewRequest makes a
 * request from it, and Instantiate has the engine build the objects.
 */
#include "app/PopUpTemplates.h"

#include <array>
#include <optional>

#include "foundation/Logger.h"
#include "platform/Engine.h"

namespace {

struct Entry {
    std::string name;
    PopUpTemplates::Builder build;
    PopUpTemplates::RequestFactory request;
};

std::array<std::optional<Entry>, PopUpTemplates::kSlots>& table() {
    // A function-local static is created on the first call, so registering works even during the
    // start-up of other static objects.
    static std::array<std::optional<Entry>, PopUpTemplates::kSlots> t;
    return t;
}

// The values 10, 29 and 30 are gaps of the enumeration, -1 is "no pop-up".
bool estUnType(int v) { return v >= 0 && v < PopUpTemplates::kSlots && v != 10 && v != 29 && v != 30; }

const Entry* entree(KindOfPopup kind) {
    const int v = static_cast<int>(kind);
    if (!estUnType(v)) return nullptr;
    const auto& e = table()[static_cast<std::size_t>(v)];
    // The pointer leads into the table, so it must be used before a later Register or Reset
    // touches that kind.
    return e ? &*e : nullptr;
}

}  // namespace

bool PopUpTemplates::Register(KindOfPopup kind, std::string name, Builder build, RequestFactory request) {
    const int v = static_cast<int>(kind);
    // A refusal writes nothing, so an earlier registration of the kind stays in place.
    if (!estUnType(v) || name.empty() || !build) {
        Logger::LogError("[PopUpTemplates] refused template", v, name);
        return false;
    }
    if (!request)
        request = [kind] {
            auto r = std::make_shared<DataPopUp>();
            r->ID = kind;
            return r;
        };
    table()[static_cast<std::size_t>(v)] = Entry{std::move(name), std::move(build), std::move(request)};
    return true;
}

bool PopUpTemplates::Has(KindOfPopup kind) { return entree(kind) != nullptr; }

std::string PopUpTemplates::Name(KindOfPopup kind) {
    const Entry* e = entree(kind);
    return e ? e->name : std::string();
}

std::vector<KindOfPopup> PopUpTemplates::Kinds() {
    std::vector<KindOfPopup> out;
    for (int v = 0; v < kSlots; ++v)
        if (table()[static_cast<std::size_t>(v)]) out.push_back(static_cast<KindOfPopup>(v));
    return out;
}

std::shared_ptr<DataPopUp> PopUpTemplates::NewRequest(KindOfPopup kind) {
    const Entry* e = entree(kind);
    if (!e) return nullptr;
    auto r = e->request();
    // Setting the ID again means a custom factory need not do it, and a wrong one is corrected.
    if (r) r->ID = kind;
    return r;
}

platform::GameObject* PopUpTemplates::Instantiate(platform::Engine& engine, KindOfPopup kind,
                                                  platform::GameObject* parent) {
    const Entry* e = entree(kind);
    if (!e) {
        Logger::LogError("[PopUpTemplates] no template for kind", static_cast<int>(kind));
        return nullptr;
    }
    // The engine's own table builds it, so the objects carry the template's
    // name; a registration made after the engine learnt the name wins.
    engine.templates().registerTemplate(e->name, e->build);
    return engine.templates().instantiate(e->name, parent);
}

void PopUpTemplates::Reset() {
    for (auto& e : table()) e.reset();
}
