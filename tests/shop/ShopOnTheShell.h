#pragma once
#include <memory>

#include "app/ResetSteps.h"
#include "home/ModelPopups.h"
#include "platform/DeviceServices.h"
#include "platform/Engine.h"
#include "platform/FakeStore.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"

// The shop as the boot sets it up over the shell: its hooks, its panel and a
// store that answers at once; everything it touched reset when it goes.
struct ShopOnTheShell {
    explicit ShopOnTheShell(platform::Engine& engine) {
        reset();
        platform::DeviceServices::InstallStore(std::make_shared<platform::FakeStore>(platform::FakeStore::Options{}));
        ComportementBoutique::InstallHooks();
        vue = BoutiqueView::Instancier(engine);
    }
    ~ShopOnTheShell() {
        reset();
        platform::DeviceServices::Reset();
        ResetSteps::Reset();
    }
    ShopOnTheShell(const ShopOnTheShell&) = delete;
    ShopOnTheShell& operator=(const ShopOnTheShell&) = delete;

    BoutiqueView* vue = nullptr;

private:
    static void reset() {
        ComportementBoutique::ResetForTesting();
        Boutique::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
    }
};
