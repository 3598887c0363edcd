#pragma once
// Live sample charts of the tool gallery: one chart per tool class on the gallery's demo panel.
// Starting the unit installs the gallery's demo hook; the last stop removes it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/Forms.h"

class TChart;
class TZebToolsGallery;

class TToolDemosBase : public TObject {
public:
    explicit TToolDemosBase(TZebToolsGallery* gallery) : gallery_(gallery) {}
    // Runs the demo's end actions, latest first, while its chart still exists.
    ~TToolDemosBase() override;
    // The demo of the gallery's selected class.
    virtual TChart* CreateDemo() { return nullptr; }
    virtual TChart* CreateDemoFor(const TMetaClass* toolClass)
    {
        (void)toolClass;
        return nullptr;
    }

    // Helpers of the demo rows.
    // A white chart on the gallery's demo panel (owned by the gallery) with one series of
    // seriesClass (line when none) filled with its own samples, the legend hidden, zoom and panning
    // off and the title given.
    TChart* NewDemoChart(const String& title, const TMetaClass* seriesClass);
    // NewDemoChart with a tool of toolClass (when given) among its tools.
    TChart* NewToolDemo(const TMetaClass* toolClass, const String& title, const TMetaClass* seriesClass);
    // A control of controlClass owned by the gallery on the chart, at 20 from the left and 50 above
    // its bottom, with the text and tag, at least 6 pixels wide per character.
    TControl* AddDemoControl(const TMetaClass& controlClass, TChart& chart, std::int64_t tag, const String& text);
    TControl* AddDemoButton(TChart& chart, const String& text, std::int64_t tag, const TNotifyEvent& onClick);
    // A picture button showing the tool class's picture.
    TControl* AddDemoBitmapButton(TChart& chart, const TObject& tool, std::int64_t tag, const TNotifyEvent& onClick,
                                  const String& text);
    // A bare check box with, when there is a gallery, a bold label of the text beside it.
    TControl* AddDemoCheckBox(TChart& chart, const String& text, std::int64_t tag, const TNotifyEvent& onClick,
                              bool checked);
    // Three random bytes, each below 255.
    static TColor RandomColor();
    // An action run when the demo ends (a recording, animation or full screen view still running is
    // ended before the gallery frees the demo's chart).
    void AtDemoEnd(std::function<void()> action) { endActions_.push_back(std::move(action)); }

    TZebToolsGallery* Gallery() const { return gallery_; }

protected:
    TZebToolsGallery* gallery_;

private:
    std::vector<std::function<void()>> endActions_;
};

class TToolDemos : public TToolDemosBase {
public:
    using TToolDemosBase::TToolDemosBase;
    TChart* CreateDemo() override;
    TChart* CreateDemoFor(const TMetaClass* toolClass) override;
};

// A demo row: builds the demo chart of toolClass through the demos' helpers (NewToolDemo first).
using TToolDemoBuilder = std::function<TChart*(TToolDemosBase& demos, const TMetaClass& toolClass)>;
// Rows are kept by tool class, whether the demos unit is started or not: a unit registers its rows
// at its start and unregisters them at its stop. A second row of a class replaces the first.
void RegisterToolDemo(const TMetaClass& toolClass, TToolDemoBuilder builder);
void UnregisterToolDemo(const TMetaClass& toolClass);
// The row of toolClass; nullptr when none (the demo is then a plain fast-line chart).
const TToolDemoBuilder* FindToolDemo(const TMetaClass& toolClass);

void StartToolDemosUnit();
void StopToolDemosUnit();
