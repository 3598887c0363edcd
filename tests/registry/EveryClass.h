#pragma once
// Every class of the program registered by name: the platform's controls, the serial component,
// the instrument widgets and the chart engine's units, as the program registers them; the classes
// a stream can create; and the forms their streams take.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/ChartUnits.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/FormTextToXml.h"
#include "chart/io/ZebExport.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Streams.h"
#include "serial/VaComm.h"
#include "tests/chart/support/XmlFormText.h"
#include "tests/support/RegistryCheck.h"
#include "tests/support/StreamText.h"
#include "widgets/meters/Register.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "widgets/styled/QMPanel.h"

inline void RegisterEveryClass()
{
    RegisterStandardClasses();
    RegisterSerialClasses();
    RegisterMeterControls();
    RegisterSevenSegmentClasses();
    RegisterStyledControls();
    StartChartUnits();
}

// Every class a stream, a chart file or the chart's lists can create: the class registry, and the
// canvas and picture export classes the chart engine lists apart.
inline std::vector<const TMetaClass*> classesToCheck()
{
    std::vector<const TMetaClass*> classes;
    for (TClass cls : RegisteredClasses()) classes.push_back(cls);
    const auto add = [&](const TMetaClass* cls) {
        if (std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
    };
    if (CanvasClassList())
        for (const TMetaClass* cls : *CanvasClassList()) add(cls);
    if (TZebExportFormats* formats = ExportFormatClasses())
        for (int i = 0; i < formats->Count(); ++i) add(formats->GetFormatClass(i));
    return classes;
}

// The names of those classes (those keep takes, when given), each class registered for the while.
inline std::vector<String> classNamesToCheck(const std::function<bool(const TMetaClass&)>& keep = {})
{
    RegisterEveryClass();
    std::vector<String> names;
    for (const TMetaClass* cls : classesToCheck())
        if (!keep || keep(*cls)) names.push_back(cls->ClassName());
    StopChartUnits();
    return names;
}

// The chart files' XML form of a binary stream, read back (through the tests' own reader: the
// program only writes it) to the binary stream it holds.
inline String throughXml(const String& binary)
{
    TStringStream xml(testsupport::toText(binary));
    ConvertFormTextToXml(xml, true);
    return testsupport::toBinary(XmlFormToText(xml.DataString()));
}

// Values that follow another by their class' rule where the writer leaves them out; they are
// compared wherever they are written.
inline const std::pair<std::vector<const char*>, const char*> followingValues[] = {
    {{"TMinMax.Max", "TMinMax.Min", "TMinMax.MaxDateTime", "TMinMax.MinDateTime"},
     "the extremes a meter has seen since it was loaded"},
    {{"TVnAnalogGControl.Hint"}, "the automatic hint is made from the readings"},
    {{"TChartAxis.Horizontal", "TChartAxis.OtherSide"}, "a chart's own axes have their side by their place"},
    {{"TChartDepthAxis.ZPosition"}, "a depth axis stands where the chart's height puts it"},
    {{"TCustomBoxSeries.Median", "TCustomBoxSeries.Quartile1", "TCustomBoxSeries.Quartile3",
      "TCustomBoxSeries.InnerFence1", "TCustomBoxSeries.InnerFence3", "TCustomBoxSeries.OuterFence1",
      "TCustomBoxSeries.OuterFence3", "TCustomBoxSeries.AdjacentPoint1", "TCustomBoxSeries.AdjacentPoint3"},
     "without custom values the statistics are drawn from the samples"},
    {{"TCustomForm.Color", "TCustomForm.Font"}, "a form has no parent whose colour and font it could follow"},
    {{"TAnnotationTool.Width", "TAnnotationTool.Height"}, "an auto-sized box takes the size of its text"},
    {{"TTabSheet.Visible"}, "the page control shows its active page and hides the others"},
    {{"TOrgShape.Left", "TOrgShape.Top", "TOrgShape.Text"}, "an org item's box and text are set as it is drawn"},
};

// One case per class name, so that the shards share the classes; the controls the checks make are
// placed on one form.
class EveryClassSuite : public ::testing::TestWithParam<String> {
protected:
    static void SetUpTestSuite()
    {
        RegisterEveryClass();
        form_.reset(new TForm(nullptr));
    }
    static void TearDownTestSuite()
    {
        form_.reset();
        StopChartUnits();
    }
    // The class the case names; nullptr when no stream can create it.
    const TMetaClass* ClassOfCase() const
    {
        for (const TMetaClass* cls : classesToCheck())
            if (cls->ClassName() == GetParam()) return cls;
        return nullptr;
    }
    // The program's design exceptions, each control on a panel of its own (which goes with it: the
    // copies of a radio button or of an aligned bar would otherwise uncheck or move the original),
    // collection items, sub-objects five deep, the XML form besides the binary and text forms, and
    // the values that follow another.
    static testsupport::StreamCheckOptions Options()
    {
        testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
        options.Place = [](TComponent* component) {
            auto* control = dynamic_cast<TControl*>(component);
            if (!control || control->Is<TCustomForm>()) return;
            auto* panel = new TPanel(component->Owner());
            panel->SetBounds(0, 0, 400, 300);
            panel->SetParent(form_.get());
            control->SetParent(panel);
        };
        options.CollectionItems = true;
        options.SubObjectDepth = 5;
        options.Forms.emplace_back("XML", throughXml);
        for (const auto& [entries, reason] : followingValues)
            options.ComparedWhereStored.insert(options.ComparedWhereStored.end(), entries.begin(), entries.end());
        return options;
    }
    static inline TOwnedPtr<TForm> form_;
};
