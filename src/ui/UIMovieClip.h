#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// Plays a list of sprites in the object's image, frame by frame: forwards or
// backwards, once, in a loop or back and forth, at most one frame per update.
// A clip without sprites reports it when it wakes and stays inert.
class UIMovieClip : public platform::Component {
public:
    std::vector<std::shared_ptr<platform::ui::Sprite>> Sprites;
    bool IsReverse = false;
    bool YoYo = false;
    bool Loop = false;
    float FrameTime = 0.016666668f;
    bool IsPlaying = true;

    int StartFrame() const { return _startFrame; }
    void SetStartFrame(int value);
    int EndFrame() const { return _endFrame; }
    void SetEndFrame(int value);

    void Play();
    void Play(int frame);
    void SetTime(float time) { _time = time; }
    void Pause() { IsPlaying = false; }
    void Stop();
    void Stop(int frame);

    int Frame() const { return _frame; }
    float Time() const { return _time; }
    bool CurrentlyReverse() const { return _isReverse; }
    bool Usable() const { return usable_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { Sprites.clear(); }

private:
    int clampFrame(int f) const;
    bool stepForwards();
    bool stepBackwards();
    void draw();
    int last() const { return static_cast<int>(Sprites.size()) - 1; }

    bool _isReverse = false;
    int _startFrame = -1, _endFrame = -1;
    platform::Ref<platform::ui::Image> _image;
    float _time = 0;
    int _frame = 0;
    bool usable_ = false;
};
