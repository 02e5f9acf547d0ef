#pragma once
#include <string>
#include <vector>

#include "platform/ui/UiTestSupport.h"
#include "platform/Trackable.h"
#include "ui/UiKitServices.h"

namespace uikit_test {
using namespace ui_test;

// A UI fixture that also puts the kit's services back to their defaults.
class UiKitFixture : public UiFixture {
protected:
    UiKitFixture() { UiKitServices::Reset(); }
    ~UiKitFixture() override { UiKitServices::Reset(); }
    // An object built inactive, so its components wake only once configured.
    GameObject* inactive(const std::string& name, GameObject* parent, Vec2 size = {100, 100}) {
        GameObject* o = makeRect(name, parent, size);
        o->SetActive(false);
        return o;
    }
};

// A listener target that records its calls in a shared journal.
struct Recorder : platform::Trackable {
    std::vector<std::string>* journal = nullptr;
    std::string name;
    Recorder(std::vector<std::string>& j, std::string n) : journal(&j), name(std::move(n)) {}
    void Plain() { journal->push_back(name); }
    void WithId(int id) { journal->push_back(name + ":" + std::to_string(id)); }
};

}  // namespace uikit_test
