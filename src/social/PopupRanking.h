#pragma once
#include <memory>

#include "app/AbsPopUp2.h"
#include "platform/Ref.h"
#include "social/DataPopup_Ranking.h"
#include "social/PagesRanking.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class RichTextLabel;
}
class BoutonBase;
class PHP_Ranking;
class RankingPage;
class RankingSolo;
class TabRanking;

// The cup contest's pop-up: the solo milestones, the friends and world
// rankings (three tabs), the winners' history (from the world page) and the
// table of cups per level (the information button). It refreshes its data,
// collects the friends' bonus and the milestones, and keeps the flag through
// which the level's ranking button blinks.
class PopupRanking : public PopUps::AbsPopUp2 {
public:
    using PagesRanking = ::PagesRanking;
    static constexpr const char* TEMPLATE = "PopupRanking";

    // --- set on the template
    platform::Ref<TabRanking> tabSolo;
    platform::Ref<RankingSolo> contentSolo;
    platform::Ref<TabRanking> tabAmis;
    platform::Ref<RankingPage> contentAmis;
    platform::Ref<TabRanking> tabMondial;
    platform::Ref<RankingPage> contentMondial;
    platform::Ref<RankingPage> contentHistorique;
    platform::Ref<RankingPage> contentInfos;
    platform::Ref<platform::ui::RichTextLabel> titre;
    platform::Ref<BoutonBase> boutonClose, boutonInfos;
    platform::Ref<platform::ui::RichTextLabel> coupes;

    // --- run time
    bool isInit = false;
    PagesRanking PageActu = PagesRanking::SOLO;
    std::shared_ptr<DataPopup_Ranking> params_popup;
    int gem_collecte_amis = 0;
    int gain_solo_id = 0;

    // Opens on the page the request showed last, else on the page it asks for.
    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void DatasReady();
    void InitPopup();
    void UpdateDatas();
    void UpdateView() override;

    void ModeSolo();
    void ModeAmis();
    void ModeMondial();
    void ModeHistorique();
    void ModeInfos();
    void MajContentActif();

    void CollecterBonusAmis();
    void CollectAmisComplete();
    void CollecterBonusSolo(int palier);
    void CollectSoloComplete();
    void UpdateVueApresGain();
    // ModelPartieMatch3::popupRanking from the models: 2 when the friends'
    // bonus is due, else 1 when a milestone can be collected, else 0.
    static void UpdatePopupRanking();

    void DisposePopup2(bool fromForceClose, bool clear) override;

    // The page component shown for `page` (none for NONE).
    RankingPage* Page(PagesRanking page) const;

    static void Register();
    static void Build(platform::GameObject& root);

private:
    void FermerClic();
    void Onglets(TabRanking* actif);
    void Montrer(PagesRanking page, TabRanking* onglet, RankingPage* contenu);
    void Envoyer(std::shared_ptr<PHP_Ranking> r, void (PopupRanking::*suite)());
};
