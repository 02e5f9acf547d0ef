#pragma once
#include <functional>
#include <string>

#include "platform/Component.h"

namespace platform {

class Engine;

// The stand-in store's purchase sheet in a window: the product and its price
// with Buy, Cancel and Fail, on a canvas above everything. The first choice
// answers once and the sheet goes.
class FakeStoreSheet : public Component {
public:
    enum class Choice { Buy, Cancel, Fail };
    static FakeStoreSheet* Show(Engine& engine, const std::string& title, const std::string& price,
                                std::function<void(Choice)> answer);
    void Choose(Choice choice);
    GameObject* button(Choice choice) const;
    bool chosen() const { return chosen_; }
    void Update() override;

private:
    void OnBuy() { Choose(Choice::Buy); }
    void OnCancel() { Choose(Choice::Cancel); }
    void OnFail() { Choose(Choice::Fail); }
    std::function<void(Choice)> answer_;
    GameObject* buttons_[3] = {nullptr, nullptr, nullptr};
    bool chosen_ = false;
};

}  // namespace platform
