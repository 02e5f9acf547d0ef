#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenBehaviour.h"
#include "cave/JellyType.h"
#include "cave/PieceType.h"
#include "platform/Callback.h"
#include "platform/Ref.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Texture.h"

class BoutonBase;
class ModelCadeauCaverne;

// One gift of the cave: its name, description and picture, and the ways to
// win it. Four modes: the choice between PP and lottery tickets, the PP board
// with the balance and the spend button, the tickets' page, and the won gift
// with its blinking banner and the documents button. Every outcome of a spend
// comes from the server's reply; CadeauController drives the clicks.
class CadeauView : public Views::ScreenBehaviour<CadeauView> {
public:
    enum class Mode { Selection, PP, Tickets, Gagne };

    static constexpr float TailleContenantHaut = 250;
    static constexpr float TailleYouwon = 250;
    static constexpr float TailleCompleterProc = 120;
    static constexpr float TailleValiderCadeau = 90;
    static constexpr float TempsDisparitionGOPP = 0.25f;
    static constexpr float ApparitionEffectTime = 0.3f;
    static constexpr float ValueHautePartieBasse = 37;
    static constexpr float ValueBassePartieBasse = -100;
    static constexpr float DecallageFond = 115;
    static constexpr float AspectFondCaverne = 1;
    static constexpr float AspectFondPP = 0.48f;
    static constexpr float ClignotementBandeau = 0.2f;
    // The banner's second face: the all-white material of its font.
    static constexpr const char* TagBandeauBlanc =
        "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_YouWonCadeauToutBlanc\">";
    static inline float SpacingCadeauGagne = 0;

    // The board.
    static constexpr float DebutPositionPlateauMax = 360;
    static constexpr float MargeBasPlateau = 137;
    static constexpr int TailleMaxPlateau = 20;
    static constexpr float TempsRegroupement = 0.27f;
    static constexpr float TempsAllerDestination = 0.16f;
    static constexpr float TempsTotalAnimation = TempsRegroupement + TempsAllerDestination;
    static inline int MaxRow = -1;
    static inline int MaRangeeFull = -1;
    static inline int MaxHauteur = 6;
    static inline float ValueScaleWanted = 1;

    // Scene objects, set by the scene.
    platform::Ref<platform::ui::Image> image;
    platform::Ref<platform::GameObject> EffectLoading;
    platform::Ref<platform::ui::RichTextLabel> TitreCadeau, WinWith, Description, nbPP, TexteYouWon, CompleteProcLeg;
    platform::Ref<platform::ui::Image> Fond_View;
    platform::Ref<platform::ui::AspectRatioFitter> FondFitter;
    std::string FondCaverne = "bg/screen", FondPP = "bg/loading";
    platform::Ref<platform::GameObject> YOUWON, CompleteProcedureLegale, ValiderCadeau;
    std::vector<platform::Ref<BoutonBase>> Boutons;  // 0 help, 1 back, then the others
    platform::Ref<platform::GameObject> CanvasMaitre;
    platform::Ref<platform::GameObject> Ilya2ways, BoutonGotoPP, Program2fidelite, BoutonGotoTickets, LoteriesPromo;
    platform::Ref<platform::GameObject> GagnezAvecLesLotteries, MoyenSupp;
    platform::Ref<platform::GameObject> BoutonSpendPP;
    platform::Ref<BoutonBase> BoutonSpend;
    platform::Ref<platform::GameObject> Cadre, PartieBasse, FondImage;
    platform::Ref<platform::GameObject> PlateauCases, ParentPieces, ParentJellies;
    // The board's templates: a cell background, a piece, a jelly (whose first
    // child is its corner), and the three effects. Each builds one copy.
    using Modele = platform::GameObject* (*)(platform::GameObject* parent);
    Modele MaCase = nullptr, MaPiece = nullptr, MaJelly = nullptr;
    Modele FxStar = nullptr, FXPieceBlanche = nullptr, GeleeExplosion = nullptr;
    std::vector<std::string> Cases, PiecesSprites, BankJellies;

    std::shared_ptr<ModelCadeauCaverne> cadeau;
    bool CadeauOuvert = false;
    bool InitOnce = false;
    bool isAwake = false;
    bool imageOK = false;
    std::shared_ptr<platform::ui::Texture> imageTex;
    platform::Callback ImgLoaded;
    float TailleDisponible = 0;

    std::vector<PieceType> ListeDePieces;
    std::vector<JellyType> ListeDeJellies;

    Mode mode() const { return mode_; }
    bool bandeauBlanc() const { return etatBandeau_; }
    int largeurConstruite() const { return largeur_; }
    int hauteurConstruite() const { return hauteur_; }
    // Records by cell, or null outside the built board.
    PieceType* PieceEn(int row, int rank);
    JellyType* JellyEn(int row, int rank);

    void SetData(platform::Callback imgLoaded);
    void DoSetData();
    void ImageLoaded(const std::shared_ptr<platform::ui::Texture>& texture);
    void SetImage();

    void SceneStart() override;
    void StartView() override;
    void UpdateView() override;
    void ResolutionChanged() override;

    void AfficheModePP();
    void DesactiveGoPP();
    void AfficheModeTickets();
    void DesactiveModeTickets();
    void AfficheModeSelection();
    void AfficheModeYouWon();
    void DesactiveModeYouWon();
    void UpdatePlateauPP(platform::Callback after);
    void EnableBoutons();
    void DisableBoutons();
    void AfficherDocuments();
    void RetourCaverne();

    // The board.
    // The scale of the frame for `hauteur` rows in `disponible` units of height;
    // MaxHauteur grows to `hauteur` first and never shrinks during the run.
    static float EchelleCadre(float disponible, int hauteur);
    // The server's size clamped to what a board may have.
    static int TailleBornee(int n);
    void ReplacementCadre();
    void InitialisationElementsDuCadre();
    void UpdatePP();
    bool CheckRankFull();
    void GestionPiecesAffichage();
    void UpdateToutesMesJellies();
    // The fill of a row in the current map, within 0..the built width.
    int Remplissage(int row) const;
    std::string GetAjellySprite(int index) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float hauteurCanvas() const;
    void switchFond(bool entree, bool retour);
    void echangerFond();
    void gestionGOSelection(bool visible);
    void placerSelection();
    void placerTickets();
    void placerGagne();
    void clignoter();
    void afficherGagneApresDisparition();
    void lierRetour(platform::Callback action);

    void construirePlateau(int largeur, int hauteur);
    void viderPlateau();
    void initializeEtatCadre();
    void jellyIn(JellyType& j, bool animer);
    void cornerNeeded(JellyType& j);
    void gestionAffichageSprite(JellyType& j);
    void explosionJellie(JellyType& j);
    void lanceAnimRegroupement(int row);
    void finRegroupement();
    void suiteCompletion();
    void garderEffet(platform::GameObject* fx);
    void nettoyerEffets();

    Mode mode_ = Mode::Selection;
    bool etatBandeau_ = false;
    bool fondRetour_ = false;
    int largeur_ = 0, hauteur_ = 0;
    int rangeeRegroupee_ = -1;
    platform::Callback apresReponse_;
    platform::Callback retour_;
    std::vector<std::vector<int>> indexPieces_;  // [row][rank] into ListeDePieces
    std::vector<std::vector<int>> indexJellies_;
    // Finished effects are destroyed by the next sweep.
    std::vector<platform::Ref<platform::GameObject>> effets_;
};
