#pragma once
// Animations of a published property found by a dotted path from an instance, and the sound
// animation.
#include <cmath>
#include <functional>
#include <vector>

#include "chart/animation/AnimationPlayer.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Persistent.h"
#include "platform/rtl/MathUtils.h"

struct TPropInfo;
class TNumberAnimation;

// Where a property path ends: the object that holds the last segment, that segment, and the
// property (none when the path does not resolve). Besides published properties the walk knows
// "Item<n>" on lists and collections, "Text" on string lists, and the chart's own lists
// "SeriesList", "Tools" and "Animations" (read only: they are not published properties).
struct TResolvedProperty {
    TObject* Instance = nullptr;
    String Name;
    const TPropInfo* Info = nullptr;
    // The objects the walk stood on, the root first, and the components whose going frees one of
    // them (a component on the way, the chart of an axis on the way). A collection item on the
    // way is watched itself: its collection frees it while the holder stays.
    std::vector<TObject*> Through;
    std::vector<TComponent*> Holders;
    // Each segment walked before Name, and where it led: to a part its holder gives (From's
    // property Via), to an entry of a list (From the collection, or the chart whose own list is
    // named List), or nowhere new (a list's name, a string list).
    struct TStep {
        enum TKind { Stay, Part, Item };
        String Segment;
        TKind Kind = Stay;
        TObject* From = nullptr;
        TObject* Reached = nullptr;
        const TPropInfo* Via = nullptr;
        String List;
    };
    std::vector<TStep> Steps;
    // Freeing object ends the path.
    bool RunsThrough(const TObject* object) const;
};
TResolvedProperty ResolvePropertyPath(TObject* instance, const String& path);
// Brings path (the text r was walked from) up to date with the objects r stands on, before they
// are used: an entry moved in its list keeps the path, which names its present index; a path
// through an entry that left its list is lost (path and r cleared). True when a part on the way
// is no longer the one its holder gives (set anew, or read from a file): path is to be walked
// again. Nothing is looked at while a component on the way is being destroyed.
bool CatchUpPath(TResolvedProperty& r, String& path);
// The property's value as a number (ordinals, enumerations, floats); 0 when it has none.
double ReadNumberProperty(TObject* instance, const String& name);
void WriteNumberProperty(TObject* instance, const String& name, double value);

class TPropertyAnimation : public TZebAnimation {
    TV_CLASS(TPropertyAnimation, TZebAnimation)
public:
    using TZebAnimation::TZebAnimation;
    ~TPropertyAnimation() override;
    void Assign(TPersistent* source) override;

    TObject* Instance() const { return instance_; }
    void SetInstance(TObject* value);
    // Published form: the instance when it is a component.
    TComponent* InstanceComponent() const;
    void SetInstanceComponent(TComponent* value) { SetInstance(value); }
    // As the path names its objects now (written so).
    const String& PropertyName() const;
    void SetPropertyName(const String& value);
    int Special() const { return special_; }
    void SetSpecial(int value) { Change(special_, value); }

    virtual const TPropInfo* ResolveProperty();
    bool IsResolved() const;
    TObject* ResolvedInstance() const;
    const String& ResolvedName() const;
    void SetBaseFolder(const String& path) override;
    String GetDisplayTitle() const override;
    String EditorFormClassName() const override { return "TAnimationEditors"; }
    bool CanPlay() const override;
    // An axis may be the instance, or on the way of the property path.
    void AxisFreed(const TChartAxis* axis) override;
    // What frees an object of the path (this animation's or a link's) is heard here.
    void WatchPath(const TResolvedProperty& path);

    std::function<void(TObject* sender)> OnChangeNotify;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void DefineProperties(TFiler& filer) override;
    // A component, axis or collection item is going: each path that holds it lets go.
    virtual void PathObjectFreed(const TObject* object);

private:
    void changed();
    // The walked path brought up to date before it is used (CatchUpPath).
    void catchUp() const;
    // object is going: the instance is let go, or the path when it runs through object.
    void objectFreed(const TObject* object);

    TObject* instance_ = nullptr;
    String propertyName_;
    TResolvedProperty resolved_;
    int special_ = 0;
    // Last: it goes first, so no item tells an animation that is partly gone.
    TItemWatcher items_{[this](const TCollectionItem* item) { PathObjectFreed(item); }};
};

// A path to a value read from another object, for the start or end of a number animation.
class TPropertyLink : public TPersistent {
    TV_CLASS(TPropertyLink, TPersistent)
public:
    explicit TPropertyLink(TNumberAnimation* owner = nullptr) : owner_(owner) {}
    void Assign(TPersistent* source) override;

    TComponent* Instance() const { return instance_; }
    void SetInstance(TComponent* value);
    // As the path names its objects now (written so).
    const String& PropertyName() const;
    void SetPropertyName(const String& value);
    const TPropInfo* Resolve();
    // An instance or a path is set.
    bool InUse() const { return instance_ || !propertyName_.empty(); }
    // The value as a number; false when the link does not resolve.
    bool GetValue(double& value);
    // The owner tells of a going object: the instance is let go, or the path when it runs
    // through the object.
    void ObjectFreed(const TObject* object);

private:
    void catchUp() const;

    TNumberAnimation* owner_;
    TComponent* instance_ = nullptr;
    String propertyName_;
    TResolvedProperty resolved_;
};

class TRangePropertyAnimation : public TPropertyAnimation {
    TV_CLASS(TRangePropertyAnimation, TPropertyAnimation)
public:
    using TPropertyAnimation::TPropertyAnimation;
    void Assign(TPersistent* source) override;

    bool KeepEndValue() const { return keepEndValue_; }
    void SetKeepEndValue(bool value) { Change(keepEndValue_, value); }
    bool UseEndValue() const { return useEndValue_; }
    void SetUseEndValue(bool value) { Change(useEndValue_, value); }
    bool UseStartValue() const { return useStartValue_; }
    void SetUseStartValue(bool value) { Change(useStartValue_, value); }

private:
    bool keepEndValue_ = false;
    bool useEndValue_ = true;
    bool useStartValue_ = true;
};

// Points (X, Y) of a shaping curve and samples computed from them. Stored as the binary "Curve":
// a 32-bit count, then the (X, Y) pairs as 64-bit floats, little-endian.
class TAnimationCurve : public TPersistent {
    TV_CLASS(TAnimationCurve, TPersistent)
public:
    TAnimationCurve();
    void Assign(TPersistent* source) override;

    bool Inverted() const { return inverted_; }
    void SetInverted(bool value) { inverted_ = value; }
    std::vector<double> X, Y, Samples;

    void ComputeSamples(int count);
    // The curve at x, linear between points, held at the end points outside them.
    double ValueAt(double x) const;
    bool HasData() const;
    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;

protected:
    void DefineProperties(TFiler& filer) override;

private:
    bool inverted_ = false;
};

using TAnimationSetValue = TMethodEvent<void(TZebAnimation* Sender, double Value)>;

class TNumberAnimation : public TRangePropertyAnimation {
    TV_CLASS(TNumberAnimation, TRangePropertyAnimation)
public:
    explicit TNumberAnimation(TComponent* owner);
    ~TNumberAnimation() override;
    void Assign(TPersistent* source) override;

    TAnimationCurve* Curve();
    void SetCurve(TAnimationCurve* value);
    bool HasCurve() const { return static_cast<bool>(curve_); }
    TPropertyLink* EndLink();
    void SetEndLink(TPropertyLink* value);
    TPropertyLink* StartLink();
    void SetStartLink(TPropertyLink* value);
    double EndValue() const { return endValue_; }
    void SetEndValue(double value) { Change(endValue_, value); }
    double StartValue() const { return startValue_; }
    void SetStartValue(double value) { Change(startValue_, value); }
    bool InitStart() const { return initStart_; }
    void SetInitStart(bool value) { Change(initStart_, value); }
    TAnimationSetValue OnSetValue;

    double GetStartValue();
    double GetEndValue();
    virtual double GetCurrentValue();
    virtual void SetCurrentValue(double value);
    void DefaultValues() override;
    void SetDuration(int value) override;

    bool CanPlay() const override;
    void Prepare() override;
    void DoStart() override;
    void ApplyFraction(float fraction) override;
    bool Finish() override;

    bool IsCurveStored() const { return curve_ && !curve_->X.empty(); }
    bool IsStartLinkStored() const { return startLink_ && startLink_->InUse(); }
    bool IsEndLinkStored() const { return endLink_ && endLink_->InUse(); }

protected:
    void PathObjectFreed(const TObject* object) override;

private:
    // Reads the resolved property; the held value when nothing resolved.
    double presentValue();

    std::unique_ptr<TAnimationCurve> curve_;
    std::unique_ptr<TPropertyLink> startLink_, endLink_;
    double startValue_ = 0, endValue_ = 0;
    bool initStart_ = false;
    double current_ = 0;
    double before_ = 0;
};

enum TColorAnimationMethod { cmRGB, cmHLS };
inline constexpr const char* TColorAnimationMethodNames[] = {"cmRGB", "cmHLS"};

class TColorsAnimation : public TNumberAnimation {
    TV_CLASS(TColorsAnimation, TNumberAnimation)
public:
    using TNumberAnimation::TNumberAnimation;
    void Assign(TPersistent* source) override;

    TColorAnimationMethod Method() const { return method_; }
    void SetMethod(TColorAnimationMethod value) { Change(method_, value); }
    int StartColor() { return RoundHalfEven(GetStartValue()); }
    void SetStartColor(int value) { SetStartValue(value); }
    int EndColor() { return RoundHalfEven(GetEndValue()); }
    void SetEndColor(int value) { SetEndValue(value); }

    void ApplyFraction(float fraction) override;

private:
    TColorAnimationMethod method_ = cmRGB;
};

class TToggleAnimation : public TPropertyAnimation {
    TV_CLASS(TToggleAnimation, TPropertyAnimation)
public:
    using TPropertyAnimation::TPropertyAnimation;
    void Assign(TPersistent* source) override;

    int Every() const { return every_; }
    void SetEvery(int value) { Change(every_, value); }
    void ApplyFraction(float fraction) override;

private:
    int every_ = 5;
};

class TSinusAnimation : public TNumberAnimation {
    TV_CLASS(TSinusAnimation, TNumberAnimation)
public:
    using TNumberAnimation::TNumberAnimation;
    void ApplyFraction(float fraction) override;
};

class TPlaySoundAnimation : public TZebAnimation {
    TV_CLASS(TPlaySoundAnimation, TZebAnimation)
public:
    using TZebAnimation::TZebAnimation;
    void Assign(TPersistent* source) override;

    const String& FileName() const { return fileName_; }
    virtual void SetFileName(const String& value) { fileName_ = value; }
    bool Synchronous() const { return synchronous_; }
    void SetSynchronous(bool value) { Change(synchronous_, value); }

    String ResolveFileName(const String& name) const;
    static void PlaySoundFile(const String& name, bool synchronous);
    bool CanPlay() const override;
    void DoStart() override;

private:
    String fileName_;
    bool synchronous_ = false;
};
