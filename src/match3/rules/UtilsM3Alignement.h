#pragma once

class CaseMatch3;

// The run operations of the match scans, on the current board. J operations
// work along a row from [i, j], I operations along a column; NbCases is the
// run length.
class UtilsM3Alignement {
public:
    // The run qualifies as a match of the start cell's colour.
    static bool JXCasesAligned(int i, int j, int NbCases);
    static bool IXCasesAligned(int i, int j, int NbCases);
    static bool JX_At_Least_1_NotNormal(int i, int j, int NbCases);
    static bool IX_At_Least_1_NotNormal(int i, int j, int NbCases);
    // A run holding a special: all forced, one special on death for 4 and 5.
    static void JX_Make_My_X_Ready_For_Explosion_Forced(int i, int j, int NbCases);
    static void IX_Make_My_X_Ready_For_Explosion_Forced(int i, int j, int NbCases);

    static void J_1stMegaOtherExplose(int i, int j, int NbCases);
    static void J_1stBingoMegaOtherExplose(int i, int j, int NbCases);
    static void I_1stMegaOtherExplose(int i, int j, int NbCases);
    static void J_1stSuperOtherExplose(int i, int j, int NbCases);
    static void J_1stBingoSuperOtherExplose(int i, int j, int NbCases);
    static void I_1stSuperOtherExplose(int i, int j, int NbCases);

    // Jelly questions on a run.
    static bool J_Test_Si_au_moins_1_Gelee(int i, int j, int nbCases);
    static bool I_Test_Si_au_moins_1_Gelee(int i, int j, int nbCases);
    static bool J_Test_Si_au_moins_1_GeleeRose(int i, int j, int nbCases);
    static bool I_Test_Si_au_moins_1_GeleeRose(int i, int j, int nbCases);
    static bool J_Test_Si_0_Gelee_Verte(int i, int j, int nbCases);
    static bool I_Test_Si_0_Gelee_Verte(int i, int j, int nbCases);

    // The square of top-left cell [i, j] holding a special: all forced, one
    // line clearer on death.
    static void MakeMyCarreReadyForExplosion(int i, int j);

    // Mark helpers shared by the scans.
    // The on-death line clearer of the wanted orientation; a cell promised
    // another special only explodes.
    static void OnDeathLineClearer(CaseMatch3& c, bool horizontal);
    // Forced explosion after the given delay.
    static void ForceExplosion(CaseMatch3& c, float delay);
    // The fallback Mega of a run of five: on death, barred, forced shortly.
    static void FallbackMega(CaseMatch3& c);
};
