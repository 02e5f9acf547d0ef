/*
 * Advances a sprite index over time and puts the matching sprite in the object's image. Waking
 * checks the sprite list, fills in the frame range and finds the image; updates do nothing until
 * that has succeeded. Each update adds the elapsed time, lets one of the two step methods move the
 * index, and draws if the step reports a change. Playing and stopping reset the clock this relies
 * on.
 */
#include "ui/UIMovieClip.h"

#include <algorithm>

#include "foundation/Logger.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void UIMovieClip::Awake() {
    if (Sprites.empty()) {
        Logger::LogError("[UIMovieClip] needs at least 1 sprite" + gameObject().name());
        return;
    }
    usable_ = true;
    if (_startFrame < 0) _startFrame = 0;
    // An end of -1 stands for the last sprite, and a larger end is cut to it: with 12 sprites, 20
    // becomes 11.
    if (_endFrame == -1 || _endFrame > last()) _endFrame = last();
    if (_frame > _endFrame) _frame = _endFrame;
    _image = gameObject().getComponent<platform::ui::Image>();
    draw();
    _isReverse = IsReverse;
}

// If the start lies above the end this gives the end; std::clamp would be undefined there.
int UIMovieClip::clampFrame(int f) const { return std::min(std::max(f, _startFrame), _endFrame); }

void UIMovieClip::SetStartFrame(int value) {
    if (Sprites.empty()) return;
    _startFrame = std::clamp(value, 0, last());
    if (_frame < _startFrame) {
        _frame = _startFrame;
        draw();
    }
}

void UIMovieClip::SetEndFrame(int value) {
    if (Sprites.empty()) return;
    _endFrame = std::clamp(value, 0, last());
    if (_frame > _endFrame) {
        _frame = _endFrame;
        draw();
    }
}

void UIMovieClip::Play() {
    _time = 0;
    IsPlaying = true;
}

void UIMovieClip::Play(int frame) {
    _time = 0;
    _frame = clampFrame(frame);
    IsPlaying = true;
    draw();
}

void UIMovieClip::Stop() {
    _time = 0;
    IsPlaying = false;
    _frame = IsReverse ? _endFrame : _startFrame;
    _isReverse = IsReverse;
    draw();
}

void UIMovieClip::Stop(int frame) {
    _time = 0;
    IsPlaying = false;
    _frame = clampFrame(frame);
    _isReverse = IsReverse;
    draw();
}

void UIMovieClip::draw() {
    auto* image = _image.get();
    if (!image || _frame < 0 || _frame > last()) return;
    image->setSprite(Sprites[static_cast<std::size_t>(_frame)]);
}

bool UIMovieClip::stepForwards() {
    if (_frame + 1 < static_cast<int>(Sprites.size())) {
        ++_frame;
        return true;
    }
    if (YoYo) {
        _frame = _endFrame;
        // Without Loop the clip turns once. With IsReverse false, the directions match at the far
        // end and flip; back at the start they differ, so the step returns false and the clip
        // rests.
        if (Loop || _isReverse == IsReverse) {
            _isReverse = true;
            return true;
        }
        return false;
    }
    if (Loop) {
        _frame = _startFrame;
        return true;
    }
    _frame = _endFrame;
    return false;
}

bool UIMovieClip::stepBackwards() {
    if (_frame - 1 >= 0) {
        --_frame;
        return true;
    }
    if (YoYo) {
        _frame = _startFrame;
        if (Loop || _isReverse == IsReverse) {
            _isReverse = false;
            return true;
        }
        return false;
    }
    if (Loop) {
        _frame = _endFrame;
        return true;
    }
    _frame = _startFrame;
    return false;
}

void UIMovieClip::Update() {
    if (!usable_ || !IsPlaying) return;
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_time < FrameTime) return;
    bool changed = false;
    // A clip that cannot step would loop for ever on a frame time of zero.
    if (!(FrameTime > 0)) {
        _time = 0;
        changed = _isReverse ? stepBackwards() : stepForwards();
    }
    while (FrameTime > 0 && _time >= FrameTime) {
        _time -= FrameTime;
        // One change per update, however long the delay: at a FrameTime of 0.1 and a time of 0.35,
        // three frame times are taken off but the index moves by one.
        if (!changed) changed = _isReverse ? stepBackwards() : stepForwards();
    }
    if (changed) draw();
}
