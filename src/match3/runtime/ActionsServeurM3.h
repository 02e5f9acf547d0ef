#pragma once
#include <algorithm>
#include <cstdint>

#include "match3/model/ModelPartieMatch3.h"
#include "platform/Callback.h"

// The level's autosave: its timing, as the match-3 reply sets it, and its reset.
class ActionsServeurM3 {
public:
    // Seconds after the last immediate autosave beyond which the next one is
    // sent at once; kept within 1 to 30.
    static std::int32_t FORCE_SAVE_TIME() { return force_save_time_; }
    static void SetFORCE_SAVE_TIME(std::int32_t s) { force_save_time_ = std::clamp(s, 1, 30); }
    // Debounce delay of the grouped autosave; kept within 1 to 30.
    static std::int32_t GROUP_SAVE_TIME() { return group_save_time_; }
    static void SetGROUP_SAVE_TIME(std::int32_t s) { group_save_time_ = std::clamp(s, 1, 30); }

    // At every start and restart of the game: the level's plan to save goes,
    // so nothing of an old session is saved into the new one.
    static void Clear() { ModelPartieMatch3::Clear(); }

    // Refreshes the level; the continuation runs on the reply.
    static void MajM3(platform::Callback after);

    // Back to the values of a fresh run.
    static void ResetToDefaults() {
        force_save_time_ = 28;
        group_save_time_ = 20;
    }

private:
    static inline std::int32_t force_save_time_ = 28;
    static inline std::int32_t group_save_time_ = 20;
};
