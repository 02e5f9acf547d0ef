#pragma once

// The pages of the ranking pop-up. NONE: no page shown yet by a request.
enum class PagesRanking : int { NONE = -1, SOLO = 0, AMIS = 1, MONDIAL = 2, HISTORIQUE = 3, INFOS = 4 };
