/*
 * Chart tools that run animations through a player: one that holds a list of animations, and two
 * older-style tools that each wrap a single inner animation. The player is made on first request
 * and freed with the tool, and a free notification clears the pointer if the player goes first.
 * The wrapper tools keep their settings on the inner animation, so their setters forward to it and
 * do nothing while there is none. Loading takes two steps: ReadState gathers the animations a
 * stream brought, then Loaded picks or creates the inner animation and applies what had to wait.
 * Playing starts from a draw stage, a mouse event or a direct call, and always goes through the
 * player.
 */
#include "chart/animation/AnimationTools.h"

#include <algorithm>
#include <limits>

#include "chart/animation/PropertyAnimations.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {
// These element classes carry the gallery texts. TV_PUBLISHED_AS ties each one to its tool below,
// so the texts belong to the class and not to a tool instance.
class TAnimationToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String GalleryName() const override { return TxtAnimation; }
    String GalleryHint() const override { return TxtAnimation; }
};
class TExpandToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String GalleryName() const override { return TxtExpand; }
    String GalleryHint() const override { return TxtExpandsAChartObjectBy; }
};
class TSeriesAnimationToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesAnimToolEditor"; }
    String GalleryName() const override { return TxtSeriesAnimation; }
    String GalleryHint() const override { return TxtAnimateSeriesPoints; }
};
}  // namespace

TV_PUBLISHED_AS(TZebAnimationTool, TAnimationToolClass)
{
    // Read only: there is no setter.
    Prop("Animate", &TZebAnimationTool::Animate, nullptr).Stored(false);
    Prop("AutoPlay", &TZebAnimationTool::AutoPlay, &TZebAnimationTool::SetAutoPlay, false);
    // Stored with the tool: the player is not written as a component of its own.
    Prop("Loop", &TZebAnimationTool::Loop, &TZebAnimationTool::SetLoop, false);
    // The defaults 60 and 1.0 equal the player's own starting values. They have to stay equal, or
    // a value omitted as default would read back as something else.
    Prop("Speed", &TZebAnimationTool::Speed, &TZebAnimationTool::SetSpeed, 60);
    Prop("SpeedFactor", &TZebAnimationTool::SpeedFactor, &TZebAnimationTool::SetSpeedFactor, 1.0);
    Prop("OnPlay", &TZebAnimationTool::OnPlay, &TZebAnimationTool::SetOnPlay);
    Prop("OnStop", &TZebAnimationTool::OnStopPlaying, &TZebAnimationTool::SetOnStopPlaying);
}

TV_PUBLISHED_AS(TZebLegacyAnimation, TAnimationToolClass) {}

TV_PUBLISHED_AS(TExpandAnimation, TExpandToolClass)
{
    // Kept by the inner animation, which is stored as a child.
    Prop("SizeBy", &TExpandAnimation::SizeBy, &TExpandAnimation::SetSizeBy).Stored(false);
    Prop("Speed", &TExpandAnimation::Speed, &TExpandAnimation::SetSpeed).Stored(false);
    PropEnum("Target", &TExpandAnimation::Target, &TExpandAnimation::SetTarget, ClickedPartStyleNames).Stored(false);
    PropEnum("Trigger", &TExpandAnimation::Trigger, &TExpandAnimation::SetTrigger, TAnimationTriggerNames)
        .Stored(false);
}

TV_PUBLISHED_AS(TSeriesAnimationTool, TSeriesAnimationToolClass)
{
    // These values live on the inner animation, which is stored as a child, so writing them here
    // would store them twice. The three events below belong to the tool itself and are stored with
    // it.
    Prop("Delay", &TSeriesAnimationTool::Delay, &TSeriesAnimationTool::SetDelay).Stored(false);
    Prop("DrawEvery", &TSeriesAnimationTool::DrawEvery, &TSeriesAnimationTool::SetDrawEvery).Stored(false);
    Prop("Duration", &TSeriesAnimationTool::Duration, &TSeriesAnimationTool::SetDuration).Stored(false);
    PropEnum("Loop", &TSeriesAnimationTool::SeriesLoop, &TSeriesAnimationTool::SetSeriesLoop,
             TSeriesAnimationLoopNames)
        .Stored(false);
    Prop("Series", &TSeriesAnimationTool::Series, &TSeriesAnimationTool::SetSeries).Stored(false);
    Prop("StartAtMin", &TSeriesAnimationTool::StartAtMin, &TSeriesAnimationTool::SetStartAtMin).Stored(false);
    Prop("StartValue", &TSeriesAnimationTool::StartValue, &TSeriesAnimationTool::SetStartValue).Stored(false);
    Prop("OnStart", &TSeriesAnimationTool::OnStart, &TSeriesAnimationTool::OnStart);
    Prop("OnStep", &TSeriesAnimationTool::OnStep, &TSeriesAnimationTool::OnStep);
    Prop("OnStop", &TSeriesAnimationTool::OnStop, &TSeriesAnimationTool::OnStop);
}

// ---- animation tool ----

TZebAnimationTool::TZebAnimationTool(TComponent* owner) : TZebCustomAnimation(owner) {}

TZebAnimationTool::~TZebAnimationTool()
{
    // The member is cleared before Free, so the notification sent while the player dies finds
    // nothing left to reset.
    if (player_) {
        TZebAnimate* player = player_;
        player_ = nullptr;
        player->Free();
    }
}

void TZebAnimationTool::Assign(TPersistent* source)
{
    // Asking the source for its player creates one there if it had none. Only the autoplay setting
    // is copied, not whether it has already fired, so the receiving tool can still start on its
    // own.
    if (auto* other = dynamic_cast<TZebAnimationTool*>(source)) {
        autoPlay_ = other->autoPlay_;
        SetLoop(other->GetAnimate()->Loop());
        SetSpeed(other->GetAnimate()->Speed());
        SetSpeedFactor(other->GetAnimate()->SpeedFactor());
    }
    TZebCustomAnimation::Assign(source);
}

TZebAnimate* TZebAnimationTool::GetAnimate()
{
    if (!player_) {
        player_ = new TZebAnimate(this);
        player_->FreeNotification(this);
    }
    return player_;
}

void TZebAnimationTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomAnimation::Notification(component, operation);
    if (operation == opRemove && component == player_) player_ = nullptr;
}

void TZebAnimationTool::PlayAnimation() { GetAnimate()->StartPlaying(false, true); }

void TZebAnimationTool::StopPlaying()
{
    // Tests the member and not GetAnimate, so stopping never creates a player. A paused player is
    // stopped too.
    if (player_ && (player_->IsPlaying() || player_->IsPaused())) player_->StopPlaying();
}

void TZebAnimationTool::PlayUnlessPlaying()
{
    // A paused player does not count as playing, so this calls StartPlaying on it.
    if (!GetAnimate()->IsPlaying()) PlayAnimation();
}

void TZebAnimationTool::ChartDrawStage(TChartDrawStage stage)
{
    (void)stage;
    // Any draw stage may start the animation, but just once in the tool's life. The flag is set
    // before playing, so a redraw caused by the start cannot start it again. While the tool is
    // loading, the attempt is left to a later draw.
    if (autoPlay_ && !autoPlayed_ && !IsLoading()) {
        autoPlayed_ = true;
        PlayAnimation();
    }
}

void TZebAnimationTool::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    // The player's animations are reported as direct children of the tool. That is how they get
    // stored although the player itself is not, and adoptOwned puts them back into a player after
    // reading.
    TZebCustomAnimation::GetChildren(proc, root);
    if (player_)
        for (TZebAnimation* a : player_->Animations()) proc(a);
}

void TZebAnimationTool::ReadState(TReader& reader)
{
    // A player from before the read is dropped, so its old animations do not mix with those from
    // the stream. Wrapper tools set keepPlayer_ and keep theirs, and a player that is itself being
    // loaded is left alone.
    if (player_ && !keepPlayer_ && !player_->IsLoading()) {
        TZebAnimate* old = player_;
        player_ = nullptr;
        old->Free();
    }
    TZebCustomAnimation::ReadState(reader);
    adoptOwned();
}

void TZebAnimationTool::adoptOwned()
{
    if (ComponentCount() == 0) return;
    // Just the first owned component is considered as a player brought by the stream. The one held
    // before loses its notification but is not freed here.
    if (auto* player = dynamic_cast<TZebAnimate*>(Components(0)); player && player != player_) {
        if (player_) player_->RemoveFreeNotification(this);
        player_ = player;
        player_->FreeNotification(this);
    }
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* a = dynamic_cast<TZebAnimation*>(Components(i));
        if (!a) continue;
        // AddAnimation adds an entry once, so animations already listed are not doubled when this
        // runs again.
        GetAnimate()->Animations().AddAnimation(a);
        // Property animations of a chart tool animate that chart.
        if (auto* p = dynamic_cast<TPropertyAnimation*>(a); p && ParentChart()) p->SetInstance(ParentChart());
    }
}

void TZebAnimationTool::Loaded()
{
    // Second chance for property animations read before the tool had a chart. Unlike adoptOwned,
    // it leaves an instance that is already set.
    TZebCustomAnimation::Loaded();
    if (ParentChart())
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* p = dynamic_cast<TPropertyAnimation*>(Components(i)); p && !p->Instance())
                p->SetInstance(ParentChart());
}

// ---- legacy tool ----

TZebLegacyAnimation::TZebLegacyAnimation(TComponent* owner) : TZebAnimationTool(owner) { keepPlayer_ = true; }

TZebLegacyAnimation::~TZebLegacyAnimation()
{
    // Runs before the base destructor frees the player, so the inner animation goes while its
    // player still exists.
    if (inner_) {
        TZebAnimation* inner = inner_;
        inner_ = nullptr;
        inner->Free();
    }
}

void TZebLegacyAnimation::SetInnerAnimation(TZebAnimation* animation)
{
    // Without this test, setting the same animation again would free it and then hold a dead
    // pointer.
    if (inner_ == animation) return;
    // Compared by hand: the old inner animation is freed before the new one is held.
    if (inner_) {
        TZebAnimation* old = inner_;
        inner_ = nullptr;
        old->RemoveFreeNotification(this);
        old->Free();
    }
    inner_ = animation;
    if (inner_) {
        inner_->FreeNotification(this);
        // Attaching creates the player if needed, so a wrapper tool with an inner animation has a
        // player too.
        inner_->SetAnimate(GetAnimate());
    }
}

void TZebLegacyAnimation::ReadState(TReader& reader)
{
    // A stream holds the inner animation as a child; the one made at construction would be a
    // second (and its name would clash). Loaded makes one when the stream had none.
    SetInnerAnimation(nullptr);
    TZebAnimationTool::ReadState(reader);
}

void TZebLegacyAnimation::Notification(TComponent* component, TOperation operation)
{
    TZebAnimationTool::Notification(component, operation);
    if (operation == opRemove && component == inner_) inner_ = nullptr;
}

void TZebLegacyAnimation::ensureInner()
{
    // An accepted animation that a stream brought replaces the one made before reading.
    if (player_)
        for (TZebAnimation* a : player_->Animations())
            if (a != inner_ && AcceptsAnimation(a)) {
                // The first match wins. The loop must end right here, because the call frees the
                // old animation and attaches the new one to the player whose list is being walked.
                SetInnerAnimation(a);
                break;
            }
    if (!inner_) SetInnerAnimation(CreateInnerAnimation());
}

void TZebLegacyAnimation::Loaded()
{
    TZebAnimationTool::Loaded();
    ensureInner();
}

// ---- expand tool ----

TExpandAnimation::TExpandAnimation(TComponent* owner) : TZebLegacyAnimation(owner)
{
    // Called from this constructor and not the base one, because virtual calls in a base
    // constructor would not reach CreateInnerAnimation of this class. While the owner is loading,
    // the inner animation is left to Loaded.
    if (!owner || !owner->IsLoading()) ensureInner();
}

TZebAnimation* TExpandAnimation::CreateInnerAnimation()
{
    auto* inner = new TCustomExpandAnimation(this);
    inner->SetName("Animation");  // the stored forms keep named children apart from the tool's own values
    return inner;
}

bool TExpandAnimation::AcceptsAnimation(TZebAnimation* animation) const
{
    return dynamic_cast<TCustomExpandAnimation*>(animation) != nullptr;
}

void TExpandAnimation::SetSizeBy(int value)
{
    if (Expand()) Expand()->SetSizeBy(value);
}

void TExpandAnimation::SetSpeed(int value)
{
    // A speed whose duration passes the int range takes the range's end.
    constexpr Int64 lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    // One speed unit is 20 ms of duration, so 50 gives 1000 ms. The product is taken in 64 bits
    // because 200000000 * 20 = 4000000000 does not fit an int and would overflow before the clamp.
    if (Expand()) Expand()->SetDuration(static_cast<int>(std::clamp(Int64{value} * 20, lowest, highest)));
}

void TExpandAnimation::SetTarget(TChartClickedPartStyle value)
{
    if (Expand()) Expand()->SetTarget(value);
}

void TExpandAnimation::SetTrigger(TAnimationTrigger value)
{
    if (Expand()) Expand()->SetTrigger(value);
}

void TExpandAnimation::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TExpandAnimation*>(source)) {
        SetSizeBy(other->SizeBy());
        SetSpeed(other->Speed());
        SetTarget(other->Target());
        SetTrigger(other->Trigger());
    }
    TZebLegacyAnimation::Assign(source);
}

void TExpandAnimation::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    (void)button, (void)shift;
    auto* chart = dynamic_cast<TChart*>(ParentChart());
    TCustomExpandAnimation* inner = Expand();
    if (!chart || !inner) return;
    const TChartClickedPart part = chart->PartAtPoint({x, y});
    // Any mouse event away from the target part forgets the last point, so coming back to the same
    // point can fire again.
    if (part.Part != inner->Target()) {
        inner->LastPointIndex = -2;
        return;
    }
    // The button is ignored: pressing any of them counts as a click.
    const bool fires = (kind == tmkDown && inner->Trigger() == atMouseClick) ||
                       (kind == tmkMove && inner->Trigger() == atMouseOver);
    // Nothing restarts during a run. The player is checked as well because it may be paused or
    // busy with other animations.
    if (!fires || inner->RunState() != arsIdle) return;
    if (player_ && player_->State() != asStopped) return;
    // Stops repeated moves over one point from replaying the animation each time it ends. A second
    // click on the same point is ignored as well until the mouse has been elsewhere.
    if (part.PointIndex == inner->LastPointIndex) return;
    // Both are set before playing starts, so the run begins with the part that was hit.
    inner->ClickedPart = part;
    inner->LastPointIndex = part.PointIndex;
    GetAnimate()->StartPlaying(false, true);
}

// ---- series animation tool ----

TSeriesAnimationTool::TSeriesAnimationTool(TComponent* owner) : TZebLegacyAnimation(owner)
{
    if (!owner || !owner->IsLoading()) ensureInner();
}

TZebAnimation* TSeriesAnimationTool::CreateInnerAnimation()
{
    auto* inner = new TSeriesAnimation(this);
    inner->SetName("Animation");
    return inner;
}

bool TSeriesAnimationTool::AcceptsAnimation(TZebAnimation* animation) const
{
    return dynamic_cast<TSeriesAnimation*>(animation) != nullptr;
}

void TSeriesAnimationTool::SetInnerAnimation(TZebAnimation* animation)
{
    TZebLegacyAnimation::SetInnerAnimation(animation);
    // The hooks sit on the inner animation, so each replacement needs them set again. They look up
    // the tool's events when called, so handlers assigned later still work.
    if (TSeriesAnimation* inner = Inner()) {
        inner->Started = [this](TSeriesAnimation*) {
            if (OnStart) OnStart(this);
        };
        inner->Stepped = [this](TSeriesAnimation*) {
            // Reports the player's frame index, or -1 when there is no player.
            if (OnStep) OnStep(this, player_ ? player_->FrameIndex() : -1);
        };
        inner->Stopped = [this](TSeriesAnimation*) {
            if (OnStop) OnStop(this);
        };
        // With no chart yet, SetParentChart passes it on later.
        if (ParentChart()) inner->SetChart(ParentChart());
    }
}

void TSeriesAnimationTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebLegacyAnimation::SetParentChart(value);
    // A null chart is passed on too, so the inner animation does not keep the old one.
    if (Inner()) Inner()->SetChart(value);
}

void TSeriesAnimationTool::Assign(TPersistent* source)
{
    TZebLegacyAnimation::Assign(source);
    // Copies the inner settings as a whole and needs an inner animation on both sides.
    if (auto* other = dynamic_cast<TSeriesAnimationTool*>(source); other && Inner() && other->Inner())
        Inner()->Assign(other->Inner());
}

void TSeriesAnimationTool::SetDelay(int value)
{
    if (Inner()) Inner()->SetStartTime(value);
}
void TSeriesAnimationTool::SetDrawEvery(int value)
{
    if (Inner()) Inner()->SetDrawEvery(value);
}
void TSeriesAnimationTool::SetDuration(int value)
{
    if (Inner()) Inner()->SetDuration(value);
}
void TSeriesAnimationTool::SetSeriesLoop(TSeriesAnimationLoop value)
{
    if (Inner()) Inner()->SetSeriesLoop(value);
}
void TSeriesAnimationTool::SetSeries(TChartSeries* value)
{
    if (Inner()) Inner()->SetSeries(value);
}
void TSeriesAnimationTool::SetStartAtMin(bool value)
{
    if (Inner()) Inner()->SetStartAtMin(value);
}
void TSeriesAnimationTool::SetStartValue(double value)
{
    if (Inner()) Inner()->SetStartValue(value);
}

void TSeriesAnimationTool::DefineProperties(TFiler& filer)
{
    // Steps is read but never written. Dividing by 0.06 turns frames into milliseconds: 60 frames
    // give 1000 and 30 give 500.
    TZebLegacyAnimation::DefineProperties(filer);
    // Older files count the duration in frames of 60 per second; the inner animation may be read
    // after it, so the value waits for Loaded when there is none yet.
    filer.DefineProperty(
        "Steps", [this](TReader& r) { pendingDuration_ = static_cast<int>(Round(r.ReadInteger() / 0.06)); },
        nullptr, false);
}

void TSeriesAnimationTool::Loaded()
{
    TZebLegacyAnimation::Loaded();
    // Runs after the base call, which guarantees an inner animation to receive the value. Zero is
    // a valid duration and -1 means nothing is waiting. The reset below keeps a later Loaded from
    // overwriting a duration set since.
    if (pendingDuration_ >= 0) SetDuration(pendingDuration_);
    pendingDuration_ = -1;
}
