#pragma once

namespace platform {
class GameObject;
}

// The home screen's account pop-ups drawn with the generated art: the mailbox
// with its rows, the reading pop-up and the settings. Register puts their kinds
// in PopUpTemplates.
class HomePopUps {
public:
    static constexpr const char* MESSAGERIE = "PopUpMessagerie";
    static constexpr const char* LECTURE_MESSAGE = "PopUpLectureMessage";
    static constexpr const char* SETTINGS = "PopUpsSettings";

    static void Register();
    static void BuildMessagerie(platform::GameObject& root);
    static void BuildLectureMessage(platform::GameObject& root);
    static void BuildSettings(platform::GameObject& root);
};
