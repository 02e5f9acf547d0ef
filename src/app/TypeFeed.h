#pragma once

// The kinds of share post; sent as "type" by the share report and indexing
// the share texts.
enum class TypeFeed : int {
    AUCUN = 0,
    FEED_HI_SCORE = 1,
    FEED_GAIN_TIRELIRE = 2,
    FEED_GAIN_CADEAU = 3,
    FEED_AMI_SINCERE = 4,
    FEED_ACTIVATION_VIP = 5,
    FEED_COMBO_7 = 6,
    FEED_COMBO_8 = 7,
    FEED_COMBO_9 = 8,
};
