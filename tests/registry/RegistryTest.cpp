// The classes the program registers (the platform, the serial component, the widgets and every
// unit of the chart engine the program starts), as stored descriptions and chart files meet them:
// created by name, written, read back, assigned.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/ChartUnits.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/FormTextToXml.h"
#include "chart/io/ZebExport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "serial/VaComm.h"
#include "tests/chart/support/XmlFormText.h"
#include "tests/support/RegistryCheck.h"
#include "widgets/meters/Register.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "widgets/styled/QMPanel.h"
#include "tests/registry/EveryClass.h"

// Faults the check must find, one per class.
class TDefaultAgain : public TComponent {  // its extra data repeats a published property
    TV_CLASS(TDefaultAgain, TComponent)
public:
    explicit TDefaultAgain(TComponent* owner) : TComponent(owner) {}
    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }

protected:
    void DefineProperties(TFiler& filer) override
    {
        TComponent::DefineProperties(filer);
        filer.DefineProperty(
            "Count", [this](TReader& r) { count_ = r.ReadInteger(); }, [this](TWriter& w) { w.WriteInteger(count_); },
            true);
    }

private:
    int count_ = 0;
};

class TLossy : public TComponent {  // the setter drops what a stream gives it
    TV_CLASS(TLossy, TComponent)
public:
    explicit TLossy(TComponent* owner) : TComponent(owner) {}
    int Level() const { return level_; }
    void SetLevel(int value)
    {
        if (!IsLoading()) level_ = value;
    }

private:
    int level_ = 0;
};

class TPart : public TComponent {  // never registered
    TV_CLASS(TPart, TComponent)
public:
    explicit TPart(TComponent* owner) : TComponent(owner) {}
};

class TWithPart : public TComponent {  // writes an owned part whose class is not registered
    TV_CLASS(TWithPart, TComponent)
public:
    explicit TWithPart(TComponent* owner) : TComponent(owner)
    {
        if (!IsLoading()) (new TPart(this))->SetName("Part");
    }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override
    {
        if (root == this)
            for (int i = 0; i < ComponentCount(); ++i) proc(Components(i));
    }
    TComponent* GetChildOwner() override { return this; }
};

class TNewIsNotDefault : public TComponent {  // starts away from its published default
    TV_CLASS(TNewIsNotDefault, TComponent)
public:
    explicit TNewIsNotDefault(TComponent* owner) : TComponent(owner) {}
    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }

private:
    int count_ = 1;
};

class TNewHasText : public TComponent {  // starts with a text, which the writer does not know
    TV_CLASS(TNewHasText, TComponent)
public:
    explicit TNewHasText(TComponent* owner) : TComponent(owner) {}
    String Label() const { return label_; }
    void SetLabel(const String& value) { label_ = value; }

private:
    String label_ = "start";
};

class TTint : public TPersistent {  // stores its colour when it is not its own default
    TV_CLASS(TTint, TPersistent)
public:
    int Color() const { return color_; }
    void SetColor(int value) { color_ = value; }
    bool IsColorStored() const { return color_ != defaultColor_; }

private:
    int color_ = 7, defaultColor_ = 7;
};

class TRetinted : public TComponent {  // changes its tint's colour without making it the default
    TV_CLASS(TRetinted, TComponent)
public:
    explicit TRetinted(TComponent* owner) : TComponent(owner) { tint_->SetColor(9); }
    TTint* Tint() const { return tint_.get(); }
    void SetTint(TTint* value) { tint_->Assign(value); }

private:
    TOwnedPtr<TTint> tint_{new TTint};
};

class THalfAssign : public TPersistent {  // its Assign forgets a property
    TV_CLASS(THalfAssign, TPersistent)
public:
    int Width() const { return width_; }
    void SetWidth(int value) { width_ = value; }
    int Height() const { return height_; }
    void SetHeight(int value) { height_ = value; }
    void Assign(TPersistent* source) override
    {
        if (auto* other = dynamic_cast<THalfAssign*>(source))
            width_ = other->width_;
        else
            TPersistent::Assign(source);
    }

private:
    int width_ = 0, height_ = 0;
};

class TNeverWritten : public TComponent {  // a value the writer never writes, in no stream at all
    TV_CLASS(TNeverWritten, TComponent)
public:
    explicit TNeverWritten(TComponent* owner) : TComponent(owner) {}
    int Level() const { return level_; }
    void SetLevel(int value) { level_ = value; }

private:
    int level_ = 0;
};

class TKeepsRefused : public TComponent {  // raises on a value it keeps
    TV_CLASS(TKeepsRefused, TComponent)
public:
    explicit TKeepsRefused(TComponent* owner) : TComponent(owner) {}
    int Level() const { return level_; }
    void SetLevel(int value)
    {
        level_ = value;
        if (value > 0) throw Exception("Cannot process level");
    }

private:
    int level_ = 0;
};

TV_PUBLISHED(TNeverWritten) { Prop("Level", &TNeverWritten::Level, &TNeverWritten::SetLevel, 0).Stored(false); }
TV_PUBLISHED(TKeepsRefused) { Prop("Level", &TKeepsRefused::Level, &TKeepsRefused::SetLevel, 0); }
TV_PUBLISHED(TDefaultAgain) { Prop("Count", &TDefaultAgain::Count, &TDefaultAgain::SetCount, 0); }
TV_PUBLISHED(TNewIsNotDefault) { Prop("Count", &TNewIsNotDefault::Count, &TNewIsNotDefault::SetCount, 0); }
TV_PUBLISHED(TNewHasText) { Prop("Label", &TNewHasText::Label, &TNewHasText::SetLabel); }
TV_PUBLISHED(THalfAssign)
{
    Prop("Width", &THalfAssign::Width, &THalfAssign::SetWidth, 0);
    Prop("Height", &THalfAssign::Height, &THalfAssign::SetHeight, 0);
}
TV_PUBLISHED(TTint) { Prop("Color", &TTint::Color, &TTint::SetColor).Stored(&TTint::IsColorStored); }
TV_PUBLISHED(TRetinted) { Prop("Tint", &TRetinted::Tint, &TRetinted::SetTint); }
TV_PUBLISHED(TLossy) { Prop("Level", &TLossy::Level, &TLossy::SetLevel, 0); }
TV_PUBLISHED(TPart) {}
TV_PUBLISHED(TWithPart) {}

namespace {

bool mentions(const std::vector<String>& faults, const String& text)
{
    for (const String& f : faults)
        if (f.find(text) != String::npos) return true;
    return false;
}

}  // namespace

TEST(RegistryCheck, FindsAPropertyThatDoesNotRoundTrip)
{
    const auto faults = testsupport::CheckStreamedClass(TLossy::StaticClass());
    EXPECT_TRUE(mentions(faults, "Level = 1")) << ::testing::PrintToString(faults);
}

// Neither stream holds the value, so only comparing the values by path shows it lost.
TEST(RegistryCheck, FindsAValueTheWriterNeverWritesInEveryForm)
{
    testsupport::StreamCheckOptions options;
    options.CompareValues = true;
    const auto faults = testsupport::CheckStreamedClass(TNeverWritten::StaticClass(), options);
    for (const char* form : {"binary", "text"})
        EXPECT_TRUE(mentions(faults, String("first values, ") + form + " form: 1 values come back otherwise:\n      Level = 1, read back 0"))
            << form << ::testing::PrintToString(faults);
    EXPECT_TRUE(mentions(faults, "second values, binary form")) << ::testing::PrintToString(faults);
}

// A value listed as following another is left out only where the writer leaves it out.
TEST(RegistryCheck, ComparesAFollowingValueWhereItIsWritten)
{
    testsupport::StreamCheckOptions options;
    options.CompareValues = true;
    options.ComparedWhereStored = {"TNeverWritten.Level", "TLossy.Level"};
    auto faults = testsupport::CheckStreamedClass(TNeverWritten::StaticClass(), options);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    faults = testsupport::CheckStreamedClass(TLossy::StaticClass(), options);
    EXPECT_TRUE(mentions(faults, "Level = 1, read back 0")) << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsARefusedValueThatIsKept)
{
    testsupport::StreamCheckOptions options;
    options.CompareValues = true;
    const auto faults = testsupport::CheckStreamedClass(TKeepsRefused::StaticClass(), options);
    EXPECT_TRUE(mentions(faults, "Level was refused (Cannot process level) but changed from 0 to 1"))
        << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsAChildClassThatIsNotRegistered)
{
    const auto faults = testsupport::CheckStreamedClass(TWithPart::StaticClass());
    EXPECT_TRUE(mentions(faults, "TPart")) << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsAWrittenDefault)
{
    const auto faults = testsupport::CheckStreamedClass(TDefaultAgain::StaticClass());
    EXPECT_TRUE(mentions(faults, "writes Count = 0, its published default")) << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsANewValueThatIsNotThePublishedDefault)
{
    const auto faults = testsupport::CheckStreamedClass(TNewIsNotDefault::StaticClass());
    EXPECT_TRUE(mentions(faults, "Count = 1, not its published default 0, which therefore comes back as 1"))
        << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsAnEmptyTextThatComesBackAsTheNewOne)
{
    const auto faults = testsupport::CheckStreamedClass(TNewHasText::StaticClass());
    EXPECT_TRUE(mentions(faults, "Label = 'start'; set to '' it comes back as 'start'")) << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsASubObjectsOwnDefaultThatComesBackAsTheOwnersValue)
{
    const auto faults = testsupport::CheckStreamedClass(TRetinted::StaticClass());
    EXPECT_TRUE(mentions(faults, "Tint.Color = 9; set to 7, which is not written, it comes back as 9"))
        << ::testing::PrintToString(faults);
}

TEST(RegistryCheck, FindsAPropertyAssignLeavesOutUnlessListed)
{
    auto faults = testsupport::CheckStreamedClass(THalfAssign::StaticClass());
    EXPECT_TRUE(mentions(faults, "Assign leaves out")) << ::testing::PrintToString(faults);
    testsupport::StreamCheckOptions options;
    options.NotAssigned = {"THalfAssign.Height"};
    faults = testsupport::CheckStreamedClass(THalfAssign::StaticClass(), options);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The defaults' check in two halves of the properties finds, between them, what it finds whole.
TEST(RegistryCheck, FindsTheSameDefaultsFaultsInHalves)
{
    for (const TMetaClass* cls :
         {&TNewIsNotDefault::StaticClass(), &TNewHasText::StaticClass(), &TRetinted::StaticClass()}) {
        const auto whole = testsupport::CheckPublishedDefaults(*cls, {});
        auto halves = testsupport::CheckPublishedDefaults(*cls, {}, 0, 2);
        const auto second = testsupport::CheckPublishedDefaults(*cls, {}, 1, 2);
        halves.insert(halves.end(), second.begin(), second.end());
        EXPECT_FALSE(whole.empty()) << cls->ClassName();
        EXPECT_EQ(std::multiset<String>(whole.begin(), whole.end()),
                  std::multiset<String>(halves.begin(), halves.end()))
            << cls->ClassName();
    }
}

TEST(RegistryCheck, PassesASoundClass) { EXPECT_TRUE(testsupport::CheckStreamedClass(TPart::StaticClass()).empty()); }

// The first line where two texts part.
String firstDifference(const String& a, const String& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const size_t start = a.rfind('\n', at) == String::npos ? 0 : a.rfind('\n', at) + 1;
    const auto line = [start](const String& text) { return text.substr(start, text.find('\n', start) - start); };
    return "\n      written:   " + line(a) + "\n      read back: " + line(b);
}

// The text and XML forms (the chart files' other two) keep what the binary form holds.
std::vector<String> storedFormFaults(const String& stream)
{
    std::vector<String> faults;
    const auto check = [&](const char* form, const auto& roundTrip) {
        try {
            const String text = testsupport::toText(stream),
                         again = testsupport::toText(testsupport::toBinary(roundTrip(text)));
            if (again != text)
                faults.push_back(String("the ") + form + " form reads back otherwise:" + firstDifference(text, again));
        } catch (const std::exception& e) {
            faults.push_back(String("the ") + form + " form does not read back: " + e.what());
        }
    };
    check("text", [](const String& text) { return text; });
    check("XML", [](const String& text) {
        TStringStream xml(text);
        ConvertFormTextToXml(xml, true);
        return String(XmlFormToText(xml.DataString()));
    });
    return faults;
}

// The classes whose values once never reached the file (cells' and faces' gradients, a shape's
// corners, a function's refused setting) bring every value back by its path, in the three forms.
TEST(Registry, MendedClassesBringEveryValueBack)
{
    StartChartUnits();
    testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    options.CompareValues = true;
    options.Forms.emplace_back("XML", throughXml);
    for (const char* name : {"TCalendarSeries", "TChartShape", "TCurveFittingFunction", "TBollingerFunction",
                             "TKnobGauge", "TLinearGauge", "TNumericGauge", "TClockGauge", "TCircularGauge"}) {
        const TMetaClass* cls = GetClass(name);
        ASSERT_NE(cls, nullptr) << name;
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        String list;
        for (const String& f : faults) list += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << name << ":" << list;
    }
    StopChartUnits();
}

class EveryClass : public EveryClassSuite {
protected:
    // Controls sit on a form, as they do in a stored description: a control that takes its
    // parent's font or colour then has one to take. Picture filters are collection items made by
    // class name inside their own stream form.
    static testsupport::StreamCheckOptions RoundTripOptions()
    {
        testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
        options.Place = [](TComponent* component) {
            auto* control = dynamic_cast<TControl*>(component);
            if (control && !control->Is<TCustomForm>()) control->SetParent(form_.get());
        };
        options.CollectionItems = true;
        return options;
    }
    void ExpectNoFaults(const std::vector<String>& faults) const
    {
        String list;
        for (const String& f : faults) list += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << GetParam() << ":" << list;
    }
    // Each published default, and each value the writer leaves out, comes back in the setting
    // given; the properties in two halves, each a case, as a chart has thousands.
    void ExpectDefaultsKept(const testsupport::StreamCheckOptions& options, int half) const
    {
        const TMetaClass* cls = ClassOfCase();
        ASSERT_NE(cls, nullptr) << GetParam();
        ExpectNoFaults(testsupport::CheckPublishedDefaults(*cls, options, half, 2));
    }
};

// Every registered class round-trips through the component stream and its text and XML forms.
TEST_P(EveryClass, RoundTrips)
{
    const TMetaClass* cls = ClassOfCase();
    ASSERT_NE(cls, nullptr) << GetParam();
    testsupport::StreamCheckOptions options = RoundTripOptions();
    options.StoredForms = storedFormFaults;
    options.Defaults = false;  // the two cases below
    ExpectNoFaults(testsupport::CheckStreamedClass(*cls, options));
}

TEST_P(EveryClass, RoundTripsKeepingTheDefaultsOfItsEvenProperties) { ExpectDefaultsKept(RoundTripOptions(), 0); }
TEST_P(EveryClass, RoundTripsKeepingTheDefaultsOfItsOddProperties) { ExpectDefaultsKept(RoundTripOptions(), 1); }

// Every registered class brings every value it publishes back by its path, in the three forms and
// with two sets of values.
TEST_P(EveryClass, BringsEveryValueBack)
{
    const TMetaClass* cls = ClassOfCase();
    ASSERT_NE(cls, nullptr) << GetParam();
    testsupport::StreamCheckOptions options = Options();
    options.CompareValues = true;
    options.Defaults = false;  // the two cases below
    ExpectNoFaults(testsupport::CheckStreamedClass(*cls, options));
}

TEST_P(EveryClass, KeepsTheDefaultsOfItsEvenProperties) { ExpectDefaultsKept(Options(), 0); }
TEST_P(EveryClass, KeepsTheDefaultsOfItsOddProperties) { ExpectDefaultsKept(Options(), 1); }

INSTANTIATE_TEST_SUITE_P(Registry, EveryClass, ::testing::ValuesIn(classNamesToCheck()),
                         [](const ::testing::TestParamInfo<String>& info) { return info.param; });

// The classes the cases above check: the program's, all of them.
TEST(Registry, EveryClassIsChecked)
{
    const std::vector<String> names = classNamesToCheck();
    EXPECT_GT(names.size(), 30u);
}

