/*
 * Plays timed animations: a player turns the clock into elapsed milliseconds and starts, eases and
 * stops the animations of its list by their start times and durations. The players share one
 * TMultiTimer, where each has an event under its own address as id: StartPlaying adds the event,
 * its ticks run NextFrame, and StopPlaying removes it. A player and its animations point at each
 * other, so SetAnimate and the list change both sides together, and free notifications clear
 * pointers to components that go away. Easing curves, property streaming and a list of animation
 * class names complete it.
 */
#include "chart/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/animation/AxisNotices.h"
#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Tick.h"

TV_PUBLISHED(TZebAnimation)
{
    Prop("Duration", &TZebAnimation::Duration, &TZebAnimation::SetDuration, 1000);
    Prop("Enabled", &TZebAnimation::Enabled, &TZebAnimation::SetEnabled, true);
    Prop("Inverted", &TZebAnimation::Inverted, &TZebAnimation::SetInverted, false);
    Prop("Loop", &TZebAnimation::Loop, &TZebAnimation::SetLoop, false);
    Prop("Parent", &TZebAnimation::Parent, &TZebAnimation::SetParent);
    Prop("StartTime", &TZebAnimation::StartTime, &TZebAnimation::SetStartTime, 0);
    PropEnum("Timing", &TZebAnimation::Timing, &TZebAnimation::SetTiming, atLinear, TAnimationTimingNames);
    PropEnum("TimingStyle", &TZebAnimation::TimingStyle, &TZebAnimation::SetTimingStyle, atIn,
             TAnimationTimingStyleNames);
    Prop("Title", &TZebAnimation::Title, &TZebAnimation::SetTitle);
    Prop("TwoWay", &TZebAnimation::TwoWay, &TZebAnimation::SetTwoWay, false);
    Prop("OnBegin", &TZebAnimation::OnBegin, &TZebAnimation::OnBegin);
    Prop("OnEnd", &TZebAnimation::OnEnd, &TZebAnimation::OnEnd);
    Prop("OnFrame", &TZebAnimation::OnFrame, &TZebAnimation::OnFrame);
    Prop("OnStop", &TZebAnimation::OnStop, &TZebAnimation::OnStop);
}

TV_PUBLISHED(TCustomZebPanelLink) {}

TV_PUBLISHED(TZebAnimate)
{
    Prop("Loop", &TZebAnimate::Loop, &TZebAnimate::SetLoop, false);
    Prop("Speed", &TZebAnimate::Speed, &TZebAnimate::SetSpeed, 60);
    Prop("SpeedFactor", &TZebAnimate::SpeedFactor, &TZebAnimate::SetSpeedFactor, 1.0)
        .Stored(&TZebAnimate::IsSpeedFactorStored);
    // State is given no setter: it is published for reading, and changes through the start, pause,
    // resume and stop methods.
    PropEnum("State", &TZebAnimate::State, nullptr, TAnimationStateNames);
    Prop("OnClear", &TZebAnimate::OnClear, &TZebAnimate::OnClear);
    Prop("OnContinue", &TZebAnimate::OnContinue, &TZebAnimate::OnContinue);
    Prop("OnFrame", &TZebAnimate::OnFrame, &TZebAnimate::OnFrame);
    Prop("OnPause", &TZebAnimate::OnPause, &TZebAnimate::OnPause);
    Prop("OnPlay", &TZebAnimate::OnPlay, &TZebAnimate::OnPlay);
    Prop("OnStop", &TZebAnimate::OnStop, &TZebAnimate::OnStop);
}

// The platform's monotonic clock has millisecond resolution already; no counter of its own.
std::uint64_t TimerMilliseconds() { return GetTickCount64(); }

// ---- multi-event timer ----

TMultiTimer::TMultiTimer() = default;

TMultiTimer::~TMultiTimer()
{
    // The platform timer goes first, so no tick reaches the events being freed.
    ticker_.reset();
}

// An id that is already listed keeps its old interval and callback; to replace them, remove the
// event first. The enable query, if there is one, is asked here for the starting state.
void TMultiTimer::AddEvent(Cardinal interval, bool repeating, const void* id, TTimerCallback callback,
                           TTimerEnableQuery enableQuery)
{
    if (IndexOfEvent(id) >= 0) return;
    auto event = std::make_unique<TTimerEvent>();
    event->Id = id;
    event->Callback = std::move(callback);
    event->EnableQuery = std::move(enableQuery);
    event->Enabled = event->EnableQuery ? event->EnableQuery() : true;
    event->Repeating = repeating;
    // At least 1, because TickTimers divides by the interval.
    event->Interval = std::max<Cardinal>(1, interval);
    const bool enabled = event->Enabled;
    events_.push_back(std::move(event));
    if (enabled) startTicking();
}

// Skips the empty slots that RemoveEvent leaves behind, so a removed id can be added again at
// once.
int TMultiTimer::IndexOfEvent(const void* id) const
{
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i] && events_[i]->Id == id) return static_cast<int>(i);
    return -1;
}

void TMultiTimer::EnableEvent(const void* id, bool enabled)
{
    const int i = IndexOfEvent(id);
    if (i >= 0) events_[static_cast<size_t>(i)]->Enabled = enabled;
    checkTicking();
}

void TMultiTimer::SetEventInterval(const void* id, Cardinal interval)
{
    const int i = IndexOfEvent(id);
    if (i < 0) return;
    auto& event = *events_[static_cast<size_t>(i)];
    event.Interval = std::max<Cardinal>(1, interval);
    // LastTick counts in units of the old interval and has to start over. At clock 1,600,000 an
    // interval of 16 gives 100,000; with 33 the count would be 48,484, and the event would stay
    // silent until the clock had passed 3,300,000.
    event.LastTick = 0;
}

// The slot is emptied but stays in the list until a tick clears it out, so the index walk in
// TickTimers does not shift when a callback removes an event.
void TMultiTimer::RemoveEvent(const void* id)
{
    const int i = IndexOfEvent(id);
    if (i < 0) return;
    events_[static_cast<size_t>(i)].reset();
    anyRemoved_ = true;
}

// The platform timer is made on first need and set up while disabled. It runs at 1 ms, and
// TickTimers thins that out to the interval of each event.
void TMultiTimer::startTicking()
{
    if (running_) return;
    if (!ticker_) {
        ticker_ = std::make_unique<TTimer>(nullptr);
        ticker_->SetEnabled(false);
        ticker_->SetInterval(1);
        ticker_->SetOnTimer(TNotifyEvent([this](TObject*) { TickTimers(); }));
    }
    running_ = true;
    ticker_->SetEnabled(true);
}

// Stops the platform timer once no event wants ticks, so that an idle program is not woken every
// millisecond.
void TMultiTimer::checkTicking()
{
    const bool needed = std::any_of(events_.begin(), events_.end(), [](const auto& e) {
        return e && e->Enabled && (!e->EnableQuery || e->EnableQuery());
    });
    if (needed) {
        startTicking();
    } else if (running_) {
        running_ = false;
        if (ticker_) ticker_->SetEnabled(false);
    }
}

void TMultiTimer::TickTimers()
{
    if (!running_) return;
    const auto now = static_cast<std::int64_t>(TimerMilliseconds());
    // The count is taken before the walk, so an event added by a callback waits for the next tick.
    const size_t count = events_.size();
    for (size_t i = 0; i < count && i < events_.size(); ++i) {
        TTimerEvent* event = events_[i].get();
        if (!event || !event->Enabled) continue;
        // An event fires when the clock enters a new multiple of its interval. With 16 ms, clock
        // 1000 gives 62, 1007 still gives 62 and 1008 gives 63, which fires. A late tick at 1100
        // gives 68 and fires once; the steps missed in between are not made up.
        const std::int64_t t = now / static_cast<std::int64_t>(event->Interval);
        if (t <= event->LastTick) continue;
        // Stored before the callback, which may free the event, or reset LastTick to 0 through
        // SetEventInterval.
        event->LastTick = t;
        event->Callback();
        // The callback may have removed its own entry.
        if (i < events_.size() && events_[i].get() == event && !event->Repeating) event->Enabled = false;
    }
    // Emptied slots are erased only after the walk. This is also where the platform timer stops
    // after the last event was removed, as RemoveEvent does not check for that itself.
    if (anyRemoved_) {
        std::erase_if(events_, [](const auto& e) { return !e; });
        anyRemoved_ = false;
        checkTicking();
    }
}

namespace {
std::unique_ptr<TMultiTimer>& timerSlot()
{
    static std::unique_ptr<TMultiTimer> timer;
    return timer;
}
}  // namespace

// Makes the shared timer on first use, and again if it is asked for after FreeAnimationTimer.
TMultiTimer& AnimationTimer()
{
    auto& slot = timerSlot();
    if (!slot) slot = std::make_unique<TMultiTimer>();
    return *slot;
}

void FreeAnimationTimer() { timerSlot().reset(); }

// Gives null instead of making a timer. Stopping and destroying a player go through this, so a
// player that outlives FreeAnimationTimer does not bring the timer back.
TMultiTimer* ExistingAnimationTimer() { return timerSlot().get(); }

// ---- easing ----

float EaseFraction(TAnimationTiming timing, TAnimationTimingStyle style, float x)
{
    if (timing == atLinear) return x;
    // The curves below are written for easing in only. Easing out mirrors both the input and the
    // result; in-out runs the curve forwards over the first half and mirrored over the second.
    float t = x;
    if (style == atOut)
        t = 1.0f - x;
    else if (style == atInOut)
        t = x <= 0.5f ? 2.0f * x : 2.0f - 2.0f * x;
    float y = t;
    switch (timing) {
        case atSine: y = 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f); break;
        case atSquare: y = t * t; break;
        // 2^t - 1 runs from 0 to 1; halving 2^t would start half-way.
        case atExp: y = std::exp2(t) - 1.0f; break;
        case atCubic: y = t * t * t; break;
        // Dips below 0 before it rises: at t = 0.5 it is 0.5 - 0.75 = -0.25. Whoever takes the
        // fraction has to cope with values outside 0 to 1.
        case atBack: y = 4.0f * t * t * t - 3.0f * t * t; break;
        // The coefficients add up to 1 (33 - 59 + 32 - 5), so the curve ends exactly at its
        // target.
        case atElastic: y = 33.0f * std::pow(t, 5.0f) - 59.0f * std::pow(t, 4.0f) + 32.0f * t * t * t - 5.0f * t * t; break;
        // Four parabola pieces over the reversed time u, subtracted from 1. At t = 0, u is 1 and
        // the last piece gives 0.015625 + 0.984375 = 1, so y is 0; at t = 1, u is 0 and y is 1.
        case atBounce: {
            const float u = 1.0f - t;
            float b;
            if (u < 1.0f / 2.75f)
                b = 7.5625f * u * u;
            else if (u < 2.0f / 2.75f)
                b = 7.5625f * (u - 1.5f / 2.75f) * (u - 1.5f / 2.75f) + 0.75f;
            else if (u < 2.5f / 2.75f)
                b = 7.5625f * (u - 2.25f / 2.75f) * (u - 2.25f / 2.75f) + 0.9375f;
            else
                b = 7.5625f * (u - 2.625f / 2.75f) * (u - 2.625f / 2.75f) + 0.984375f;
            y = 1.0f - b;
            break;
        }
        case atLinear: break;
    }
    if (style == atIn) return y;
    if (style == atOut) return 1.0f - y;
    // For atSquare, x = 0.25 gives t = 0.5, y = 0.25 and a result of 0.125; x = 0.75 gives the
    // same t and y and a result of 0.875. The halves meet at 0.5.
    return x <= 0.5f ? 0.5f * y : 1.0f - 0.5f * y;
}

// Drops a leading T and a trailing "Animation" in whatever case: "TFadeAnimation" becomes "Fade".
// "TAnimation" stays "Animation", since cutting it would leave nothing.
String AnimationDescription(const String& className)
{
    String s = !className.empty() && (className[0] == 'T' || className[0] == 't') ? className.substr(1) : className;
    if (s != "Animation" && s.size() >= 9 && UpperCase(s.substr(s.size() - 9)) == "ANIMATION") s.resize(s.size() - 9);
    return s;
}

// ---- animation ----

TZebAnimation::TZebAnimation(TComponent* owner) : TComponent(owner) {}

// Unhooks itself on both sides: animations in the same player that have it as parent lose that
// link, the player's list drops it, and its own parent is told last.
TZebAnimation::~TZebAnimation()
{
    if (animate_) {
        for (TZebAnimation* other : animate_->Animations())
            if (other && other->parent_ == this) other->parent_ = nullptr;
        animate_->Animations().Remove(this);
        animate_ = nullptr;
    }
    if (parent_) {
        TZebAnimation* parent = parent_;
        parent_ = nullptr;
        parent->ChildRemoved(this);
    }
}

// Copies the settings through their setters, so change notices still go out. The parent, the
// player and the event handlers are not copied.
void TZebAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TZebAnimation*>(source)) {
        SetDuration(other->duration_);
        SetEnabled(other->enabled_);
        SetInverted(other->inverted_);
        SetLoop(other->loop_);
        SetStartTime(other->startTime_);
        SetTitle(other->title_);
        SetTiming(other->timing_);
        SetTwoWay(other->twoWay_);
        SetTimingStyle(other->timingStyle_);
        return;
    }
    TComponent::Assign(source);
}

// The parent hears of a duration only when the value really changed.
void TZebAnimation::SetDuration(int value)
{
    if (AssignIfChanged(duration_, value) && parent_) parent_->ChildDurationChanged(this);
}

void TZebAnimation::SetEnabled(bool value) { Change(enabled_, value); }
void TZebAnimation::SetInverted(bool value) { Change(inverted_, value); }
void TZebAnimation::SetLoop(bool value) { Change(loop_, value); }
void TZebAnimation::SetStartTime(int value) { Change(startTime_, value); }
void TZebAnimation::SetTiming(TAnimationTiming value) { Change(timing_, value); }
void TZebAnimation::SetTimingStyle(TAnimationTimingStyle value) { Change(timingStyle_, value); }
void TZebAnimation::SetTitle(const String& value) { Change(title_, value); }
void TZebAnimation::SetTwoWay(bool value) { Change(twoWay_, value); }

// An animation cannot be its own parent, because CanPlay climbs from parent to parent and would
// not come to an end. The free notification lets Notification clear the link when the parent goes
// first.
void TZebAnimation::SetParent(TZebAnimation* value)
{
    if (value == this || parent_ == value) return;
    if (parent_) parent_->RemoveFreeNotification(this);
    parent_ = value;
    if (parent_) {
        parent_->FreeNotification(this);
        parent_->ChildAdded(this);
    }
}

// The parent, chart and player are held as plain pointers, so they have to be dropped here when
// their component is removed.
void TZebAnimation::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == parent_) parent_ = nullptr;
    if (component == ownerChart_) ownerChart_ = nullptr;
    if (component == animate_) {
        animate_->Animations().Remove(this);
        animate_ = nullptr;
    }
}

void TZebAnimation::HearAxesOf(TCustomAxisPanel* chart)
{
    if (!chart) return;
    if (!axisNotices_) axisNotices_ = std::make_unique<TAxisNotices>(*this);
    axisNotices_->Listen(chart);
}

void TZebAnimation::ChildRemoved(TZebAnimation* child)
{
    if (child && child->parent_ == this) child->parent_ = nullptr;
}

// Without a player, makes one that this animation owns. TAnimations::Clear looks for that
// ownership and does not free such an animation.
TZebAnimate* TZebAnimation::GetAnimate()
{
    if (!animate_) SetAnimate(new TZebAnimate(this));
    return animate_;
}

// Works in tandem with AddAnimation, and each calls the other. The pointer is set before the list
// is told, so the call that comes back finds nothing to change and returns. Null only detaches
// from the present player.
void TZebAnimation::SetAnimate(TZebAnimate* player)
{
    if (animate_ == player) return;
    if (animate_) {
        animate_->Animations().Remove(this);
        animate_->RemoveFreeNotification(this);
    }
    animate_ = player;
    if (animate_) {
        animate_->FreeNotification(this);
        if (animate_->Animations().IndexOf(this) < 0) animate_->Animations().AddAnimation(this);
    }
}

// The player acts as the parent in streaming, although it need not be the owner.
TComponent* TZebAnimation::GetParentComponent() const { return animate_; }

void TZebAnimation::SetParentComponent(TComponent* value)
{
    if (auto* player = dynamic_cast<TZebAnimate*>(value)) SetAnimate(player);
}

// Attaches to the player it was nested in once its own state has been read.
void TZebAnimation::ReadState(TReader& reader)
{
    TComponent::ReadState(reader);
    if (auto* player = dynamic_cast<TZebAnimate*>(reader.Parent())) SetAnimate(player);
}

// Reads 30 old frames as 30 / 0.06 = 500 ms. No writer is given, so the old property is read but
// not written again.
void TZebAnimation::DefineProperties(TFiler& filer)
{
    TComponent::DefineProperties(filer);
    // Older files count the start in frames of 60 per second.
    filer.DefineProperty(
        "StartFrame", [this](TReader& r) { SetStartTime(Round(r.ReadInteger() / 0.06)); }, nullptr, false);
}

// OnFrame receives the eased fraction, not the share of time that has passed, and comes after the
// fraction was applied.
void TZebAnimation::ApplyEased(float x)
{
    const float e = EaseFraction(x);
    ApplyFraction(e);
    if (OnFrame) OnFrame(this, e);
}

// The OnEnd handler may set the flag to have the animation freed; StopPlaying then does so.
// Without a handler the animation stays.
bool TZebAnimation::Finish()
{
    bool freeAnimation = false;
    if (OnEnd) OnEnd(this, freeAnimation);
    return freeAnimation;
}

// The state changes before the handler is called, so OnBegin already sees a running animation.
void TZebAnimation::DoStart()
{
    runState_ = arsRunning;
    if (OnBegin) OnBegin(this);
}

void TZebAnimation::DoStop()
{
    runState_ = arsIdle;
    if (OnStop) OnStop(this);
}

// Only a running animation is paused. An idle one stays idle, so that DoResume does not set it
// running ahead of its start time.
void TZebAnimation::DoPause()
{
    if (runState_ == arsRunning) runState_ = arsPaused;
}

void TZebAnimation::DoResume()
{
    if (runState_ == arsPaused) runState_ = arsRunning;
}

String TZebAnimation::GetDisplayTitle() const
{
    if (!title_.empty()) return title_;
    if (!Name().empty()) return Name();
    return GetDescriptionText();
}

// A disabled parent silences the whole branch below it, whatever the children's own setting.
bool TZebAnimation::CanPlay() const { return enabled_ && (!parent_ || parent_->CanPlay()); }

// ---- list ----

int TAnimations::IndexOf(const TZebAnimation* animation) const
{
    auto it = std::find(items_.begin(), items_.end(), animation);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// The entry is added before SetAnimate, whose call back into the list then finds it and stops. An
// animation that belonged to another player leaves that player's list on the way.
void TAnimations::AddAnimation(TZebAnimation* animation)
{
    if (!animation || IndexOf(animation) >= 0) return;
    items_.push_back(animation);
    animation->SetAnimate(player_);
}

// Takes the entry off the list only; the animation's pointer to the player is for the caller to
// clear.
void TAnimations::Remove(const TZebAnimation* animation) { std::erase(items_, animation); }

void TAnimations::Clear()
{
    // Entries leave the list before they are freed; one that owns the player, or is already
    // going, is only let go (it frees the player, not the other way round).
    while (!items_.empty()) {
        TZebAnimation* animation = items_.front();
        items_.erase(items_.begin());
        if (!animation) continue;
        // Both links are cut before the animation is freed, so its destructor does not reach back
        // into this list.
        animation->animate_ = nullptr;
        player_->RemoveFreeNotification(animation);
        if (animation != player_->Owner() && !animation->IsDestroying()) animation->Free();
    }
    // The handler is left out while the player is closing down.
    if (!player_->IsDestroying() && !player_->closing_ && player_->OnClear) player_->OnClear(player_);
}

// ---- panel link ----

void TCustomZebPanelLink::SetPanel(TComponent* value)
{
    if (panel_ == value) return;
    if (panel_) panel_->RemoveFreeNotification(this);
    panel_ = value;
    if (panel_) panel_->FreeNotification(this);
}

// Drops the panel when it is freed ahead of this component.
void TCustomZebPanelLink::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == panel_) panel_ = nullptr;
}

// ---- player ----

TZebAnimate::TZebAnimate(TComponent* owner)
    : TCustomZebPanelLink(owner), animations_(std::make_unique<TAnimations>(this))
{
}

// Sets closing_ first, so that StopPlaying and Clear below do not call the player's own handlers.
// The animations still get their end values and their OnStop and OnEnd.
void TZebAnimate::BeforeDestruction()
{
    closing_ = true;
    StopPlaying();
    if (TMultiTimer* timer = ExistingAnimationTimer()) timer->RemoveEvent(this);
    // The list's animations go first, also those the player owns as a component.
    animations_->Clear();
    TCustomZebPanelLink::BeforeDestruction();
}

TZebAnimate::~TZebAnimate()
{
    // A player destroyed without Free still leaves the timer.
    if (state_ != asStopped) StopPlaying();
    // After a regular Free both steps find nothing left: the id is unknown and the list is empty.
    if (TMultiTimer* timer = ExistingAnimationTimer()) timer->RemoveEvent(this);
    animations_->Clear();
}

// Speed is in frames per second, and values below 1 count as 1, so a frame lasts at most 1000 ms.
// The default of 60 gives about 16.67 ms.
float TZebAnimate::FrameInterval() const { return 1000.0f / static_cast<float>(std::max(1, speed_)); }

// Whole milliseconds, rounded down: 16 at 60 frames per second. Above 1000 frames per second the
// cast gives 0, which is raised to 1.
Cardinal TZebAnimate::TimerInterval() const
{
    return std::max<Cardinal>(1, static_cast<Cardinal>(FrameInterval()));
}

// Takes effect during play too, as the running event gets the new interval.
void TZebAnimate::SetSpeed(int value)
{
    if (!AssignIfChanged(speed_, value)) return;
    if (TMultiTimer* timer = ExistingAnimationTimer()) timer->SetEventInterval(this, TimerInterval());
}

// The latest end among the animations that can play now, or 0 if there is none.
int TZebAnimate::TotalDuration() const
{
    int total = 0;
    for (TZebAnimation* a : *animations_)
        if (a && a->CanPlay()) total = std::max(total, a->EndTime());
    return total;
}

// Returns at once and leaves the playing to timer ticks; both arguments are ignored. A paused
// player resumes where StartPlaying is called again, and one that is playing is left alone.
void TZebAnimate::StartPlaying(bool wait, bool processMessages)
{
    (void)wait, (void)processMessages;
    if (state_ == asPaused) {
        ResumePlaying();
        return;
    }
    if (state_ == asPlaying) return;
    // NextFrame counts up first, so the first frame is number 0 and is taken as time 0.
    frameIndex_ = -1;
    startMs_ = static_cast<Cardinal>(TimerMilliseconds());
    AnimationTimer().AddEvent(TimerInterval(), true, this, [this] { NextFrame(); });
    if (animations_->Count() == 0) return;
    for (int i = 0; i < animations_->Count(); ++i) {
        TZebAnimation* a = animations_->GetAnimation(i);
        if (a->CanPlay()) a->Prepare();
    }
    state_ = asPlaying;
    if (OnPlay) OnPlay(this);
}

void TZebAnimate::NextFrame()
{
    ++frameIndex_;
    const auto now = static_cast<Cardinal>(TimerMilliseconds());
    int elapsed = 0;
    // Frame 0 is at time 0 however late its tick comes. With FixedStep the time follows the frame
    // number and not the clock: frame 30 at 60 frames per second is 500 ms, or 1000 ms with a
    // speed factor of 2.
    if (frameIndex_ > 0) {
        if (FixedStep)
            elapsed = static_cast<int>(Round(FrameInterval() * frameIndex_ * speedFactor_));
        else
            elapsed = static_cast<int>(Round(static_cast<double>(now - startMs_) * speedFactor_));
    }
    // Walk by index and check membership again: a handler may free animations.
    for (int i = 0; i < animations_->Count(); ++i) {
        TZebAnimation* a = animations_->GetAnimation(i);
        if (!a->CanPlay()) continue;
        int local = elapsed;
        // Time wraps by the animation's own duration: 2300 ms into the play is local time 300 for
        // a looping animation of 1000 ms.
        if (a->Loop() && a->Duration() > 0) local = elapsed % a->Duration();
        switch (a->RunState()) {
            case arsIdle:
                if (a->Duration() <= 0) {
                    // A zero-length animation: its end at once.
                    if (local >= a->StartTime()) {
                        a->DoStart();
                        a->ApplyEased(a->Inverted() ? 0.0f : 1.0f);
                        a->DoStop();
                    }
                } else if (a->StartTime() <= local && local < a->EndTime()) {
                    a->DoStart();
                }
                break;
            case arsRunning:
                // Frames seldom land on the end itself. With an end at 1000 and frames at 990 and
                // 1006, the last fraction was 0.99, so the exact end value is applied here before
                // the stop.
                if (local > a->EndTime()) {
                    if (!a->TwoWay()) a->ApplyEased(a->Inverted() ? 0.0f : 1.0f);
                    a->DoStop();
                    if (a->Loop()) a->DoStart();
                } else {
                    // With a start of 200 and a duration of 1000, local time 1000 gives 0.8.
                    // Two-way folds that into 1 - 0.3 * 2 = 0.4, already on the way back, and
                    // inverting turns it into 0.6.
                    float f = static_cast<float>(local - a->StartTime()) / static_cast<float>(a->Duration());
                    if (a->TwoWay()) f = f > 0.5f ? 1.0f - (f - 0.5f) * 2.0f : f * 2.0f;
                    if (a->Inverted()) f = 1.0f - f;
                    a->ApplyEased(f);
                }
                break;
            case arsPaused: break;
        }
    }
    if (OnFrame) OnFrame(this);
    // Strictly less, so an animation that ends last still gets a frame beyond its end. A looping
    // player starts over with frame 0 on the next tick.
    if (TotalDuration() < elapsed) {
        if (loop_) {
            frameIndex_ = -1;
            startMs_ = now;
        } else {
            StopPlaying();
            if (FreeWhenDone && !freed_) {
                // Set before Free, so that the player is freed once only. Nothing here may touch
                // the player afterwards.
                freed_ = true;
                Free();
            }
        }
    }
}

void TZebAnimate::PausePlaying()
{
    // The event is switched off rather than removed, so it keeps its callback and interval for
    // ResumePlaying.
    if (TMultiTimer* timer = ExistingAnimationTimer()) timer->EnableEvent(this, false);
    for (TZebAnimation* a : *animations_) a->DoPause();
    state_ = asPaused;
    if (OnPause) OnPause(this);
}

void TZebAnimate::ResumePlaying()
{
    for (TZebAnimation* a : *animations_) a->DoResume();
    state_ = asPlaying;
    if (OnContinue) OnContinue(this);
    // Switched on last, so that the animations are running again and OnContinue has been called
    // before the next frame.
    AnimationTimer().EnableEvent(this, true);
}

void TZebAnimate::StepFrame()
{
    if (state_ == asStopped) return;
    NextFrame();
    if (state_ == asPlaying) PausePlaying();
}

void TZebAnimate::StopPlaying()
{
    // Done before the state check, because StartPlaying registers the event even for an empty
    // list, where the state stays stopped.
    if (TMultiTimer* timer = ExistingAnimationTimer()) timer->RemoveEvent(this);
    frameIndex_ = -1;
    if (state_ == asStopped) return;
    // The index moves on only past animations that stay, as a freed one leaves the list. An
    // animation that had already ended by itself also gets its end value and DoStop here, and its
    // OnEnd, which therefore marks the end of the whole play.
    for (int i = 0; i < animations_->Count();) {
        TZebAnimation* a = animations_->GetAnimation(i);
        if (!a->CanPlay()) {
            ++i;
            continue;
        }
        // The end state of the direction it runs: an inverted animation ends at 0, a two-way one
        // back where it began.
        if (!loop_) a->ApplyEased(a->Inverted() != a->TwoWay() ? 0.0f : 1.0f);
        a->DoStop();
        if (a->Finish()) {
            a->Free();  // leaves the list; the next one moves into its place
        } else {
            ++i;
        }
    }
    // Set after the walk, so handlers of the single animations still see the player's earlier
    // state, while StopNotify and OnStop see it stopped.
    state_ = asStopped;
    if (IsDestroying() || closing_) return;
    if (StopNotify) StopNotify(this);
    if (OnStop) OnStop(this);
}

// Hands out the animations of the list, whoever owns them, so that they are streamed as children
// of the player.
void TZebAnimate::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    (void)root;
    for (TZebAnimation* a : *animations_) proc(a);
}

// Animations read as children go to the player's owner, or to the player itself if it has none.
TComponent* TZebAnimate::GetChildOwner() { return Owner() ? Owner() : this; }

// ---- class names ----

namespace {
std::unique_ptr<TStringList>& classNamesSlot()
{
    static std::unique_ptr<TStringList> names;
    return names;
}
}  // namespace

// Null until a first class is registered, and again after FreeAnimationClassNames.
TStringList* AnimationClassNames() { return classNamesSlot().get(); }

// A class name that is already listed is skipped, so registering twice does no more than once.
void RegisterAnimationClass(const TMetaClass& cls)
{
    auto& names = classNamesSlot();
    if (!names) names = std::make_unique<TStringList>();
    if (names->IndexOf(cls.ClassName()) >= 0) return;
    RegisterClass(cls);
    names->Add(cls.ClassName());
}

void FreeAnimationClassNames() { classNamesSlot().reset(); }

// Returns a reference to one string for the whole program, empty at first; callers set the folder
// by assigning to it.
String& MacroFolder()
{
    static String folder;
    return folder;
}
