// Every registered chart, series, tool and function class with each numeric published property
// (sub-objects' too) in turn at the extremes of its type and drawn, then with all of them at once
// drawn on both canvases and opened on its editor page. A value a setter refuses is fine;
// undefined behaviour is not: the sanitizers stop the process at their first report, which fails
// the shard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "app/ChartUnits.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypeInfo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "serial/VaComm.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/NumberProperty.h"
#include "widgets/meters/Register.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "widgets/styled/QMPanel.h"
#include "tests/registry/EveryClass.h"

namespace {

// Properties left as they are: a control's place and size are the window system's (a window of
// 2^31 pixels is no chart's fault), and these act outside the instance (opening a port).
const std::vector<String> untouched = {
    "TControl.Left",        "TControl.Top",         "TControl.Width",         "TControl.Height",
    "TControl.ClientWidth", "TControl.ClientHeight", "TControl.Constraints", "TVaComm.AutoOpen",
    "TZebSeriesSource.Active",
};

bool isListed(const TMetaClass& cls, const String& property)
{
    for (const TMetaClass* c = &cls; c; c = c->ClassParent())
        if (std::find(untouched.begin(), untouched.end(), c->ClassName() + "." + property) != untouched.end())
            return true;
    return false;
}

enum class Extreme { Lowest, Highest, Zero, MinusOne, NaN, Infinity, MinusInfinity };
constexpr Extreme extremes[] = {Extreme::Lowest, Extreme::Highest,  Extreme::Zero,         Extreme::MinusOne,
                                Extreme::NaN,    Extreme::Infinity, Extreme::MinusInfinity};

const char* nameOf(Extreme e)
{
    switch (e) {
    case Extreme::Lowest: return "lowest";
    case Extreme::Highest: return "highest";
    case Extreme::Zero: return "0";
    case Extreme::MinusOne: return "-1";
    case Extreme::NaN: return "NaN";
    case Extreme::Infinity: return "+inf";
    case Extreme::MinusInfinity: return "-inf";
    }
    return "";
}

template <class F>
void setFloatExtreme(TObject* holder, const TPropInfo& p, Extreme e)
{
    using limits = std::numeric_limits<F>;
    const TPropAccess& a = *p.Access;
    switch (e) {
    case Extreme::Lowest: a.SetFloat(holder, limits::lowest()); break;
    case Extreme::Highest: a.SetFloat(holder, limits::max()); break;
    case Extreme::Zero: a.SetFloat(holder, 0); break;
    case Extreme::MinusOne: a.SetFloat(holder, -1); break;
    case Extreme::NaN: a.SetFloat(holder, limits::quiet_NaN()); break;
    case Extreme::Infinity: a.SetFloat(holder, limits::infinity()); break;
    case Extreme::MinusInfinity: a.SetFloat(holder, -limits::infinity()); break;
    }
}

// Whether the property takes this extreme: whole numbers take their type's two ends, floats all.
bool takes(const TPropInfo& p, Extreme e)
{
    const bool whole = p.Kind == pkInteger || p.Kind == pkInt64 || p.Kind == pkCurrency;
    return !whole || e == Extreme::Lowest || e == Extreme::Highest;
}

void setExtreme(TObject* holder, const TPropInfo& p, Extreme e)
{
    const TPropAccess& a = *p.Access;
    const bool low = e == Extreme::Lowest;
    switch (p.Kind) {
    case pkInteger:
        a.SetOrd(holder, low ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max());
        break;
    case pkInt64:
    case pkCurrency:
        a.SetOrd(holder, low ? std::numeric_limits<Int64>::min() : std::numeric_limits<Int64>::max());
        break;
    case pkSingle: setFloatExtreme<float>(holder, p, e); break;
    default: setFloatExtreme<double>(holder, p, e); break;
    }
}

// The value as it was, to go back to after each turn.
struct Saved {
    Int64 Ord = 0;
    Extended Float = 0;
};

Saved save(TObject* holder, const TPropInfo& p)
{
    const bool whole = p.Kind == pkInteger || p.Kind == pkInt64 || p.Kind == pkCurrency;
    return whole ? Saved{p.Access->GetOrd(holder), 0} : Saved{0, p.Access->GetFloat(holder)};
}

void restore(TObject* holder, const TPropInfo& p, const Saved& s)
{
    const bool whole = p.Kind == pkInteger || p.Kind == pkInt64 || p.Kind == pkCurrency;
    if (whole)
        p.Access->SetOrd(holder, s.Ord);
    else
        p.Access->SetFloat(holder, s.Float);
}

// A setter may refuse a value by raising; that is its right.
void quietly(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// depth: 0 for the instance's own properties, 1 for its sub-objects' and so on.
using Visit = std::function<void(TObject* holder, const TPropInfo& p, int depth)>;

// Every writable numeric property below instance: in sub-objects (not components) and in the
// first item of each collection (one is made when it is empty).
void walk(TObject* instance, const Visit& visit, int depth = 0)
{
    if (!instance || depth > 4) return;
    for (const TPropInfo* p : instance->ClassType().Properties()) {
        if (isListed(instance->ClassType(), p->Name)) continue;
        if (testsupport::IsNumber(*p) && p->IsWritable()) {
            visit(instance, *p, depth);
            continue;
        }
        if (p->Kind != pkClass) continue;
        TObject* sub = nullptr;
        quietly([&] { sub = p->Access->GetObj(instance); });
        if (!sub || sub->Is<TComponent>()) continue;
        if (auto* collection = dynamic_cast<TCollection*>(sub)) {
            if (collection->Count() == 0) quietly([&] { collection->Add(); });
            if (collection->Count() > 0) walk(collection->Items(0), visit, depth + 1);
            continue;
        }
        walk(sub, visit, depth + 1);
    }
}

// The chart engine's classes a chart draws and its editor opens: charts, series, tools and
// functions.
bool isChartClass(const TMetaClass& cls)
{
    for (const TMetaClass* base : {&TCustomAxisPanel::StaticClass(), &TChartSeries::StaticClass(),
                                   &TZebCustomTool::StaticClass(), &TZebFunction::StaticClass()})
        if (cls.InheritsFrom(*base)) return true;
    return false;
}

std::vector<String> classNames()
{
    RegisterEveryClass();
    std::vector<String> names;
    for (TClass cls : RegisteredClasses())
        if (cls->CanCreate() && isChartClass(*cls)) names.push_back(cls->ClassName());
    StopChartUnits();
    return names;
}

// One instance of the class where the program puts it, with a way to draw it and to open its page.
class Subject {
public:
    explicit Subject(const TMetaClass& cls) : cls_(cls)
    {
        form_->SetBounds(0, 0, 480, 560);
        form_->Show();
        if (cls.InheritsFrom(TCustomAxisPanel::StaticClass())) {
            chart_ = dynamic_cast<TCustomAxisPanel*>(cls.CreateComponent(form_.get()));
            instance_ = chart_;
            place(chart_);
            MakeSeriesOfClass(form_.get(), chart_, TLineSeries::StaticClass())->FillWithSamples(8);
            return;
        }
        chart_ = new TChart(form_.get());
        place(chart_);
        if (cls.InheritsFrom(TChartSeries::StaticClass())) {
            auto* series = MakeSeriesOfClass(form_.get(), chart_, cls);
            series->FillWithSamples(8);
            instance_ = series;
        } else if (cls.InheritsFrom(TZebCustomTool::StaticClass())) {
            auto* line = MakeSeriesOfClass(form_.get(), chart_, TLineSeries::StaticClass());
            line->FillWithSamples(8);
            auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(form_.get()));
            tool->SetParentChart(chart_);
            instance_ = tool;
        } else if (cls.InheritsFrom(TZebFunction::StaticClass())) {
            auto* output = MakeSeriesOfClass(form_.get(), chart_, TLineSeries::StaticClass(), &cls);
            instance_ = output->FunctionObject();
            // A function that takes its points from candles or the like gets such a source.
            const TMetaClass* preferred = instance_ ? output->FunctionObject()->PreferredSeriesClass() : nullptr;
            auto* source = MakeSeriesOfClass(form_.get(), chart_, preferred ? *preferred : TLineSeries::StaticClass());
            source->FillWithSamples(8);
            quietly([&] { output->SetDataSource(source); });
        } else if (cls.InheritsFrom(TComponent::StaticClass())) {
            instance_ = cls.CreateComponent(form_.get());
            if (auto* control = dynamic_cast<TControl*>(instance_); control && !control->Is<TCustomForm>()) {
                control_ = control;
                auto* panel = new TPanel(form_.get());
                panel->SetBounds(0, 0, 400, 300);
                panel->SetParent(form_.get());
                control->SetParent(panel);
            }
        } else {
            const bool item = cls.InheritsFrom(TCollectionItem::StaticClass());
            owned_.reset(item ? cls.CreateItem(nullptr) : cls.CreateInstance(nullptr));
            instance_ = owned_.get();
        }
    }

    TObject* Instance() const { return instance_; }

    void SetCanvas(const char* canvasClass)
    {
        if (chart_) quietly([&] { chart_->SetCanvasClassName(canvasClass); });
    }

    // The chart, or the control, as its window shows it.
    void Draw()
    {
        if (TControl* shown = chart_ ? chart_ : control_) quietly([&] { testkit::RenderToBitmap(*shown, bitmap_); });
    }

    // The class's editor page, as the editor opens it.
    void OpenPage()
    {
        if (cls_.InheritsFrom(TCustomAxisPanel::StaticClass())) {
            auto* chart = dynamic_cast<TCustomChart*>(chart_);
            if (!chart) return;
            auto* editor = new TChartEditor(form_.get());
            editor->SetChart(chart);
            OnNextModal<TChartEditForm> modal([](TChartEditForm& d) {
                d.SubPage->SetActivePage(d.TabGeneral);
                d.SubPageChange(d.SubPage);
                return mrCancel;
            });
            quietly([&] { editor->OpenEditorDialog(); });
        } else if (auto* series = dynamic_cast<TChartSeries*>(instance_)) {
            auto* host = new TFormZebSeries(form_.get());
            host->SetParent(form_.get());
            host->SetBounds(0, 0, 470, 320);
            host->Show();
            host->CBSeries->Items()->AddObject(series->Name(), series);
            quietly([&] {
                host->SetCurrentSeries(series);
                host->SelectCurrentSeries();
            });
        } else if (instance_ && (instance_->Is<TZebCustomTool>() || instance_->Is<TZebFunction>())) {
            const String name = instance_->Is<TZebFunction>() ? EditorFormClassNameOfFunction(cls_)
                                                              : EditorFormClassNameOf(cls_);
            const TMetaClass* pageClass = name.empty() ? nullptr : FindControlGroupClass(name);
            if (!pageClass) return;
            auto* panel = new TPanel(form_.get());
            panel->SetParent(form_.get());
            panel->SetBounds(0, 0, 470, 320);
            quietly([&] {
                auto* page = dynamic_cast<TCustomForm*>(pageClass->CreateInstance(panel));
                if (!page) return;
                LocalizeControl(*page);
                page->SetAlign(alClient);
                EmbedEditorForm(*page, *panel, reinterpret_cast<std::int64_t>(instance_));
            });
        }
        testkit::Pump(0);
    }

private:
    void place(TControl* control)
    {
        control->SetParent(form_.get());
        control->SetBounds(0, 330, 300, 200);
    }

    const TMetaClass& cls_;
    TOwnedPtr<TForm> form_{new TForm(nullptr)};
    TOwnedPtr<TObject> owned_;
    TObject* instance_ = nullptr;
    TCustomAxisPanel* chart_ = nullptr;
    TControl* control_ = nullptr;
    TBitmap bitmap_;
};

// One case per class, extreme and third of the class's properties (the last with all of them at
// once), so that the shards share the costly classes' turns.
constexpr int Parts = 3;
class ExtremeValues : public ::testing::TestWithParam<std::tuple<String, Extreme, int>> {
protected:
    static void SetUpTestSuite() { RegisterEveryClass(); }
    static void TearDownTestSuite() { StopChartUnits(); }
};

// A sub-object's property (marks, pens, fonts: every series has them) is taken in turn under the
// first class of the shard that holds it, the class's own properties under every class: this
// bounds the check's time. The shards meet the sub-objects under different classes; all at once
// they are taken under every class.
bool firstTime(const TObject* holder, const TPropInfo& p, Extreme e)
{
    static std::set<std::tuple<const TMetaClass*, const TPropInfo*, Extreme>> seen;
    return seen.insert({&holder->ClassType(), &p, e}).second;
}

bool tracing()
{
    static const bool on = std::getenv("TV_EXTREMES_TRACE") != nullptr;
    return on;
}

TEST_P(ExtremeValues, DrawAndOpenThePage)
{
    const String name = std::get<0>(GetParam());
    const Extreme e = std::get<1>(GetParam());
    const int part = std::get<2>(GetParam());
    const TMetaClass* cls = GetClass(name);
    ASSERT_NE(cls, nullptr) << name;
    SCOPED_TRACE(nameOf(e));
    {
        // One property at a time, so that another's extreme can not hide its fault.
        Subject subject(*cls);
        if (!subject.Instance()) return;
        subject.SetCanvas("TZebCanvas3D");
        int index = 0;
        walk(subject.Instance(), [&](TObject* holder, const TPropInfo& p, int depth) {
            if (!takes(p, e) || index++ % Parts != part || (depth > 0 && !firstTime(holder, p, e))) return;
            // TV_EXTREMES_TRACE=1 names each property before it is set: where a run is
            // killed (out of memory, out of time), the last line says which one did it.
            if (tracing()) std::fprintf(stderr, "extreme %s %s.%s\n", nameOf(e), holder->ClassName().c_str(), p.Name.c_str());
            Saved before;
            quietly([&] { before = save(holder, p); });
            quietly([&] { setExtreme(holder, p, e); });
            subject.Draw();
            quietly([&] { restore(holder, p, before); });
        });
    }
    // All at once, on each canvas, and for the page, which shows every one of them.
    if (part != Parts - 1) return;
    if (tracing()) std::fprintf(stderr, "extreme %s all at once\n", nameOf(e));
    Subject subject(*cls);
    walk(subject.Instance(), [&](TObject* holder, const TPropInfo& p, int) {
        if (takes(p, e)) quietly([&] { setExtreme(holder, p, e); });
    });
    for (const char* canvas : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        subject.SetCanvas(canvas);
        subject.Draw();
    }
    subject.OpenPage();
}

// The extreme as a part of a case's name.
const char* partName(Extreme e)
{
    switch (e) {
    case Extreme::Lowest: return "lowest";
    case Extreme::Highest: return "highest";
    case Extreme::Zero: return "zero";
    case Extreme::MinusOne: return "minus_one";
    case Extreme::NaN: return "nan";
    case Extreme::Infinity: return "inf";
    case Extreme::MinusInfinity: return "minus_inf";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Registry, ExtremeValues,
                         ::testing::Combine(::testing::ValuesIn(classNames()), ::testing::ValuesIn(extremes),
                                            ::testing::Range(0, Parts)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + partName(std::get<1>(info.param)) + "_" +
                                    std::to_string(std::get<2>(info.param));
                         });

}  // namespace
