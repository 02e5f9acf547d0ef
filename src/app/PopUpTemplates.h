#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DataPopUp.h"
#include "app/KindOfPopup.h"
#include "platform/Templates.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

// The pop-up templates by kind. Each feature registers the template of the
// kinds it owns when it starts (the shell its dialogs); the pop-up manager
// builds what it shows from here, so a kind nobody registered is refused.
// Process-wide: the registrations outlive an engine and serve the next one.
class PopUpTemplates {
public:
    using Builder = platform::Templates::Builder;
    using RequestFactory = std::function<std::shared_ptr<DataPopUp>()>;

    // One slot per kind value from 0 to the last kind, the missing values included.
    static constexpr int kSlots = static_cast<int>(KindOfPopup::PopUpEtc) + 1;

    // The template of a kind: its engine name, how to build it, and a fresh
    // request of the kind's record type (a plain DataPopUp of that kind when
    // none is given). A second registration of a kind replaces the first; a
    // value that is not a kind is refused with a log line.
    static bool Register(KindOfPopup kind, std::string name, Builder build, RequestFactory request = {});
    template <class Record>
    static bool Register(KindOfPopup kind, std::string name, Builder build) {
        return Register(kind, std::move(name), std::move(build), [kind] {
            auto r = std::make_shared<Record>();
            r->ID = kind;
            return std::static_pointer_cast<DataPopUp>(r);
        });
    }

    static bool Has(KindOfPopup kind);
    // The engine name of a kind's template; "" when none is registered.
    static std::string Name(KindOfPopup kind);
    // Every registered kind, in ascending order (for walks over all pop-ups).
    static std::vector<KindOfPopup> Kinds();
    // A fresh request of the kind's record type with its ID set; null when unregistered.
    static std::shared_ptr<DataPopUp> NewRequest(KindOfPopup kind);
    // Builds the kind's template under parent in that engine (inactive
    // objects are built too); null, with a log line, when unregistered.
    static platform::GameObject* Instantiate(platform::Engine& engine, KindOfPopup kind,
                                             platform::GameObject* parent = nullptr);

    // Every registration dropped (tests).
    static void Reset();
};
