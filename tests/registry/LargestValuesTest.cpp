// Every number a class of the chart files publishes, at the largest value its setter takes, is
// written in each form of the chart files (binary, text, and XML, read back here by the tests' own
// reader) and read back equal: a value the program takes is one it can keep.
#include <gtest/gtest.h>

#include "chart/animation/AnimationPlayer.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ZebFunction.h"
#include "chart/series_ext/grid3d/GridSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "tests/registry/EveryClass.h"
#include "tests/support/RegistryCheck.h"

// Faults the check must find, and one it must not.
class TLimitOnReading : public TComponent {  // takes any count, a stream only up to 4096
    TV_CLASS(TLimitOnReading, TComponent)
public:
    explicit TLimitOnReading(TComponent* owner) : TComponent(owner) {}
    int Count() const { return count_; }
    void SetCount(int value)
    {
        if (IsLoading()) CheckLimit(value, 4096);
        count_ = value;
    }

private:
    int count_ = 0;
};

class TKeptDoubled : public TComponent {  // keeps twice what it takes: the largest becomes +inf
    TV_CLASS(TKeptDoubled, TComponent)
public:
    explicit TKeptDoubled(TComponent* owner) : TComponent(owner) {}
    double Size() const { return size_; }
    void SetSize(double value) { size_ = 2 * value; }

private:
    double size_ = 0;
};

// Takes up to 1000, a stream one less: only the largest shows it.
class TOneLessOnReading : public TComponent {
    TV_CLASS(TOneLessOnReading, TComponent)
public:
    explicit TOneLessOnReading(TComponent* owner) : TComponent(owner) {}
    int Level() const { return level_; }
    void SetLevel(int value)
    {
        CheckLimit(value, IsLoading() ? 999 : 1000);
        level_ = value;
    }

private:
    int level_ = 0;
};

// Takes up to 1e30, a stream less.
class TFloatLessOnReading : public TComponent {
    TV_CLASS(TFloatLessOnReading, TComponent)
public:
    explicit TFloatLessOnReading(TComponent* owner) : TComponent(owner) {}
    float Size() const { return size_; }
    void SetSize(float value)
    {
        if (value > 1e30f || (IsLoading() && value == 1e30f)) throw ERangeError("too large");
        size_ = value;
    }

private:
    float size_ = 0;
};

class TBounded : public TComponent {  // refuses beyond its bounds, and keeps what it takes
    TV_CLASS(TBounded, TComponent)
public:
    explicit TBounded(TComponent* owner) : TComponent(owner) {}
    int Level() const { return level_; }
    void SetLevel(int value)
    {
        CheckLimit(value, 1000);
        level_ = value;
    }
    double Size() const { return size_; }
    void SetSize(double value)
    {
        if (value > 1e30) throw ERangeError("too large");
        size_ = value;
    }

private:
    int level_ = 0;
    double size_ = 0;
};

TV_PUBLISHED(TLimitOnReading) { Prop("Count", &TLimitOnReading::Count, &TLimitOnReading::SetCount, 0); }
TV_PUBLISHED(TKeptDoubled) { Prop("Size", &TKeptDoubled::Size, &TKeptDoubled::SetSize); }
TV_PUBLISHED(TOneLessOnReading) { Prop("Level", &TOneLessOnReading::Level, &TOneLessOnReading::SetLevel, 0); }
TV_PUBLISHED(TFloatLessOnReading) { Prop("Size", &TFloatLessOnReading::Size, &TFloatLessOnReading::SetSize); }
TV_PUBLISHED(TBounded)
{
    Prop("Level", &TBounded::Level, &TBounded::SetLevel, 0);
    Prop("Size", &TBounded::Size, &TBounded::SetSize);
}

namespace {

String joined(const std::vector<String>& faults)
{
    String all;
    for (const String& f : faults) all += f + "\n";
    return all;
}

TEST(LargestValuesCheck, FindsALimitOnlyTheReaderHolds)
{
    const String faults = joined(testsupport::CheckLargestValues(TLimitOnReading::StaticClass()));
    for (const char* form : {"binary", "text"})
        EXPECT_NE(faults.find(String("the ") + form +
                              " form can not be read back: Error reading TLimitOnReading.Count: 2147483647 "
                              "exceeds the limit of 4096"),
                  String::npos)
            << faults;
}

TEST(LargestValuesCheck, FindsALargestKeptAsInfinity)
{
    const String faults = joined(testsupport::CheckLargestValues(TKeptDoubled::StaticClass()));
    EXPECT_NE(faults.find("the text form can not be read back"), String::npos) << faults;
    EXPECT_NE(faults.find("an infinite value has no text form"), String::npos) << faults;
}

TEST(LargestValuesCheck, FindsTheLargestBelowWhatTheSetterRefuses)
{
    String faults = joined(testsupport::CheckLargestValues(TOneLessOnReading::StaticClass()));
    EXPECT_NE(faults.find("Error reading TOneLessOnReading.Level: 1000 exceeds the limit of 999"), String::npos)
        << faults;
    faults = joined(testsupport::CheckLargestValues(TFloatLessOnReading::StaticClass()));
    EXPECT_NE(faults.find("Error reading TFloatLessOnReading.Size: too large"), String::npos) << faults;
    EXPECT_TRUE(testsupport::CheckLargestValues(TBounded::StaticClass()).empty())
        << joined(testsupport::CheckLargestValues(TBounded::StaticClass()));
}

// The classes a chart file holds: charts, series (with the functions that calculate them), tools
// and animations, each with the sub-objects it writes. Controls, instruments and forms are the
// program's own stored descriptions, not files.
bool inChartFiles(const TMetaClass& cls)
{
    for (const TMetaClass* base :
         {&TCustomAxisPanel::StaticClass(), &TChartSeries::StaticClass(), &TZebCustomTool::StaticClass(),
          &TZebFunction::StaticClass(), &TZebAnimation::StaticClass()})
        if (cls.InheritsFrom(*base)) return true;
    return false;
}

class LargestValues : public EveryClassSuite {};

TEST_P(LargestValues, ComeBackFromEveryForm)
{
    const TMetaClass* cls = ClassOfCase();
    ASSERT_NE(cls, nullptr) << GetParam();
    testsupport::StreamCheckOptions options = Options();
    // A control's place and size are the window system's: a window of 2^31 pixels is no setting
    // of the program's.
    options.Untouched.insert(options.Untouched.end(),
                             {"TControl.Left", "TControl.Top", "TControl.Width", "TControl.Height",
                              "TControl.ClientWidth", "TControl.ClientHeight", "TControl.Constraints"});
    // A clock's value is its hour hand, which follows the time at every tick and on loading.
    options.Untouched.push_back("TClockGauge.Value");
    const std::vector<String> faults = testsupport::CheckLargestValues(*cls, options);
    String list;
    for (const String& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << GetParam() << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Registry, LargestValues, ::testing::ValuesIn(classNamesToCheck(inChartFiles)),
                         [](const ::testing::TestParamInfo<String>& info) { return info.param; });

// The sizes a grid's points make, past what a setting may make (once refused when read back: the
// setter's limit of 4096 held for the reader too), come back from every form of every grid class.
TEST(LargestValuesTheDataMake, GridSizesComeBackFromEveryForm)
{
    RegisterEveryClass();
    const std::pair<const char*, String (*)(const String&)> forms[] = {
        {"binary", [](const String& binary) { return binary; }},
        {"text", [](const String& binary) { return testsupport::toBinary(testsupport::toText(binary)); }},
        {"XML", throughXml},
    };
    int grids = 0;
    for (const TMetaClass* cls : classesToCheck()) {
        if (!cls->CanCreate() || !cls->InheritsFrom(TCustom3DGridSeries::StaticClass())) continue;
        SCOPED_TRACE(cls->ClassName());
        ++grids;
        TOwnedPtr<TComponent> owner(new TComponent(nullptr));
        auto* grid = static_cast<TCustom3DGridSeries*>(cls->CreateComponent(owner.get()));
        grid->SetName("Grid");
        // 4097 columns, and two rows 3000 apart: 3001 rows, those between them empty.
        for (const double z : {3000.0, 6000.0})
            for (int x = 1; x <= 4097; ++x) grid->InsertPoint3D(x, x % 7, z);
        grid->RebuildGridIndex();
        ASSERT_EQ(grid->NumXValues(), 4097);
        ASSERT_EQ(grid->NumZValues(), 3001);
        TStringStream written;
        WriteComponentToStream(written, grid);
        for (const auto& [form, readBack] : forms) {
            TOwnedPtr<TComponent> other(new TComponent(nullptr));
            auto* copy = static_cast<TCustom3DGridSeries*>(cls->CreateComponent(other.get()));
            TStringStream in(readBack(written.DataString()));
            ReadComponentFromStream(in, copy);
            EXPECT_EQ(copy->NumXValues(), 4097) << form;
            EXPECT_EQ(copy->NumZValues(), 3001) << form;
        }
    }
    EXPECT_GE(grids, 5);
    StopChartUnits();
}

}  // namespace
