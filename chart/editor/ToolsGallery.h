#pragma once
// The modal gallery of tool classes: three tabs (series, axis and other tools), the chosen class's
// description and, when a demo builder is installed, a live demo chart of it.
#include <functional>
#include <memory>
#include <vector>

#include "chart/editor/ToolsGallery.form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OwnerDraw.h"

class TBitmap;
class TCustomChart;
class TPropertyBindings;
class TZebToolTypes;

enum TToolClassKind { tckSeries, tckAxis, tckOther };

// What the gallery shows of a tool class, taken once from one temporary instance.
struct TToolClassInfo {
    const TMetaClass* Class = nullptr;
    String Name;
    String Hint;
    TToolClassKind Kind = tckOther;
    std::shared_ptr<TBitmap> Picture;  // empty when no picture of the class or its ancestors exists
};
// The entry of cls; the cache starts over when the registered tool classes changed.
const TToolClassInfo& ToolClassInfo(const TMetaClass& cls);

class TZebToolsGallery;
// Builds the demo of the gallery's selected class into its PanelDemos; gives back what it keeps
// alive (freed at the next selection and with the gallery).
using TToolsGalleryDemoHook = std::function<std::unique_ptr<TObject>(TZebToolsGallery& gallery)>;
extern TToolsGalleryDemoHook ToolsGalleryDemoHook;

class TZebToolsGallery : public TForm, public TZebToolsGalleryControls {
    TV_CLASS(TZebToolsGallery, TForm)
public:
    explicit TZebToolsGallery(TComponent* owner);
    ~TZebToolsGallery() override;
    // The demo ends before the components it runs on (its chart, timers) are freed.
    void BeforeDestruction() override;

    bool UseStandardTabs = true;
    bool AllowEditTool = true;
    const TZebToolTypes* ToolTypes = nullptr;
    TToolsGalleryDemoHook DemoBuilder;

    // The class of the chosen row; nullptr when none.
    const TMetaClass* SelectedToolClass() const;
    // The first chart among PanelDemos' controls; nullptr without a demo.
    TCustomChart* DemoChart() const;

    virtual bool ShowsToolType(int index) const;
    virtual void FillToolList();

    void FormShow(TObject* Sender);
    void TabControl1Change(TObject* Sender);
    void LBToolClick(TObject* Sender);
    void LBToolDblClick(TObject* Sender);
    void LBToolDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
    void BEditToolClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    void selectFirst();

    std::unique_ptr<TObject> demo_;
    TPropertyBindings* bindings_ = nullptr;
};

void RegisterToolsGallery();
