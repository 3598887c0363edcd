/*
 * Runs the form that lists the registered tool classes by tab and shows the selected one's
 * description and live demo. FormShow and a tab change both refill the list and select its first
 * row, which leads to LBToolClick, where the old demo is torn down and the new one built. Each row
 * stores its class pointer as the item's object, and selection, drawing and demo building read the
 * class from there. Names, hints, kinds and pictures come from a cache shared by all galleries. A
 * demo has to end before the controls it runs on are freed.
 */
#include "chart/editor/ToolsGallery.h"

#include <map>

#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/TextRoutines.h"
#include "chart/core/ResourceBitmaps.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ToolsPage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Splitter.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Resources.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

// Each gallery copies this when it is constructed, so setting or clearing it later has no effect
// on a gallery that already exists. While it is empty, new galleries show only the list and
// description.
TToolsGalleryDemoHook ToolsGalleryDemoHook;

namespace {

// Keyed by class; the registered classes it was made for tell when to start over.
struct TClassInfoCache {
    std::vector<const TMetaClass*> registered;
    std::map<const TMetaClass*, TToolClassInfo> entries;
};

TClassInfoCache& classInfoCache()
{
    static TClassInfoCache cache;
    return cache;
}

std::vector<const TMetaClass*> registeredToolClasses()
{
    std::vector<const TMetaClass*> classes;
    const TZebToolTypes& types = RegisteredToolTypes();
    for (int i = 0; i < types.Count(); ++i) classes.push_back(types.GetItem(i));
    return classes;
}

// The picture named after the class in capitals, else after its nearest ancestor that has one.
std::shared_ptr<TBitmap> classPicture(const TMetaClass& cls)
{
    for (const TMetaClass* c = &cls; c; c = c->ClassParent()) {
        auto bitmap = std::make_shared<TBitmap>();
        if (LoadNamedBitmapResource(*bitmap, UpperCase(c->ClassName()))) return bitmap;
    }
    return nullptr;
}

// Decides the tab: descendants of the series tool class, then of the axis tool class, and
// everything else under other.
TToolClassKind kindOf(const TMetaClass& cls)
{
    if (cls.InheritsFrom(TZebCustomToolSeries::StaticClass())) return tckSeries;
    if (cls.InheritsFrom(TZebCustomToolAxis::StaticClass())) return tckAxis;
    return tckOther;
}

}  // namespace

const TToolClassInfo& ToolClassInfo(const TMetaClass& cls)
{
    TClassInfoCache& cache = classInfoCache();
    std::vector<const TMetaClass*> now = registeredToolClasses();
    // The whole list is compared, so a class added, removed or moved empties the cache. References
    // returned earlier are then dead; until that happens they stay valid, because a map's entries
    // don't move when others are added. Use the result at once rather than keeping it.
    if (now != cache.registered) {
        cache.entries.clear();
        cache.registered = std::move(now);
    }
    auto found = cache.entries.find(&cls);
    if (found != cache.entries.end()) return found->second;
    TToolClassInfo info;
    info.Class = &cls;
    if (const TChartElementClass* element = ChartElementClassOf(cls)) {
        info.Name = element->GalleryName();
        info.Hint = element->GalleryHint();
    }
    // Covers both a class with no chart element entry and one whose gallery name is empty.
    if (info.Name.empty()) info.Name = cls.ClassName();
    info.Kind = kindOf(cls);
    info.Picture = classPicture(cls);
    return cache.entries.emplace(&cls, std::move(info)).first->second;
}

TV_PUBLISHED(TZebToolsGallery)
{
    Method("FormShow", &TZebToolsGallery::FormShow);
    Method("TabControl1Change", &TZebToolsGallery::TabControl1Change);
    Method("LBToolClick", &TZebToolsGallery::LBToolClick);
    Method("LBToolDblClick", &TZebToolsGallery::LBToolDblClick);
    Method("LBToolDrawItem", &TZebToolsGallery::LBToolDrawItem);
    Method("BEditToolClick", &TZebToolsGallery::BEditToolClick);
}

TZebToolsGallery::TZebToolsGallery(TComponent* owner) : TForm(owner)
{
    ToolTypes = &RegisteredToolTypes();
    // A copy, which the gallery's creator can replace or clear before the form is shown; FormShow
    // lays out the form by it.
    DemoBuilder = ToolsGalleryDemoHook;
    InitEditorForm(*this, "TZebToolsGallery");
}

TZebToolsGallery::~TZebToolsGallery()
{
    SaveEditorFormSize(*this, "ToolsGallery");
    // Does nothing when BeforeDestruction has already ended the demo.
    demo_.reset();
}

void TZebToolsGallery::BeforeDestruction()
{
    demo_.reset();
    TForm::BeforeDestruction();
}

void TZebToolsGallery::Loaded()
{
    TForm::Loaded();
    // The control pointers are set here, so this has to come before CBView3D is bound. LBToolClick
    // uses bindings_ without a check and therefore depends on Loaded having run.
    TZebToolsGalleryControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBView3D, "View3D");
}

const TMetaClass* TZebToolsGallery::SelectedToolClass() const
{
    const int row = LBTool->ItemIndex();
    return row < 0 ? nullptr : reinterpret_cast<const TMetaClass*>(LBTool->Items()->Objects(row));
}

TCustomChart* TZebToolsGallery::DemoChart() const
{
    for (int i = 0; i < PanelDemos->ControlCount(); ++i)
        if (auto* chart = dynamic_cast<TCustomChart*>(PanelDemos->Controls(i))) return chart;
    return nullptr;
}

// The index counts in ToolTypes, not in the list box. A tab index outside 0 to 2, such as -1 for
// no tab, shows every class.
bool TZebToolsGallery::ShowsToolType(int index) const
{
    const TToolClassKind kind = ToolClassInfo(*ToolTypes->GetItem(index)).Kind;
    switch (TabControl1->TabIndex()) {
    case 0: return kind == tckSeries;
    case 1: return kind == tckAxis;
    case 2: return kind == tckOther;
    default: return true;
    }
}

void TZebToolsGallery::FillToolList()
{
    LBTool->Clear();
    for (int i = 0; i < ToolTypes->Count(); ++i)
        if (ShowsToolType(i)) {
            const TMetaClass* cls = ToolTypes->GetItem(i);
            // Rows and type indexes differ once a tab filters: if types 0 and 2 are series tools,
            // they land in rows 0 and 1. Hence the class pointer is stored with the row. It is not
            // a real TObject and may only be cast back to TMetaClass.
            LBTool->Items()->AddObject(ToolClassInfo(*cls).Name,
                                       reinterpret_cast<TObject*>(const_cast<TMetaClass*>(cls)));
        }
    MemoDesc->Clear();
    BOk->SetEnabled(false);
}

void TZebToolsGallery::selectFirst()
{
    if (LBTool->Count() == 0) return;
    LBTool->SetItemIndex(0);
    LBToolClick(LBTool);
}

void TZebToolsGallery::FormShow(TObject*)
{
    // The tabs come before FillToolList, which filters by the tab index. With UseStandardTabs off,
    // the tabs and the selected index stay as the creator set them.
    if (UseStandardTabs) {
        TabControl1->Tabs()->Clear();
        for (const char* tab : {"Series", "Axis", "Other"}) TabControl1->Tabs()->Add(tab);
        TabControl1->SetTabIndex(0);
    }
    FillToolList();
    LabelClass->Hide();
    LabelClass->SetCaption(String());
    const bool demos = static_cast<bool>(DemoBuilder);
    PanelDemos->SetVisible(demos);
    CBView3D->SetVisible(demos);
    if (!demos) {
        Splitter1->Hide();
        Panel2->Hide();
        TabControl1->SetAlign(alClient);
        SetWidth(300);
    }
    LoadEditorFormSize(*this, "ToolsGallery");
    // Repeated because loading the stored size can bring back the width of a gallery that was
    // shown with demos.
    if (!demos) SetWidth(300);
    LocalizeControl(*this);
    // Last, because it builds the first demo; LBToolClick localizes the demo's controls itself.
    selectFirst();
}

void TZebToolsGallery::TabControl1Change(TObject*)
{
    FillToolList();
    selectFirst();
}

void TZebToolsGallery::LBToolClick(TObject*)
{
    const TMetaClass* cls = SelectedToolClass();
    BOk->SetEnabled(cls != nullptr);
    // A demo still running ends before the controls it draws on go.
    bindings_->Read(nullptr);
    // The bindings have just let go of the old chart. Destroying the demo runs its end actions
    // while that chart and its controls still exist, so this must stay ahead of the loop below.
    demo_.reset();
    // Goes backwards because a freed control leaves the panel and those after it move down:
    // forwards, freeing control 0 would put the next one at 0 and skip it. Panel3 and Panel4
    // belong to the form and stay.
    for (int i = PanelDemos->ControlCount() - 1; i >= 0; --i) {
        TControl* control = PanelDemos->Controls(i);
        if (control != Panel3 && control != Panel4) control->Free();
    }
    BEditTool->Hide();
    if (!cls) {
        LabelClass->SetCaption(String());
        MemoDesc->Clear();
        CBView3D->Hide();
        return;
    }
    // The cache holds the hint untranslated, so it is localized each time it is shown.
    MemoDesc->SetText(LocalizeText(ToolClassInfo(*cls).Hint));
    if (!DemoBuilder) return;
    demo_ = DemoBuilder(*this);
    LocalizeControl(*PanelDemos);
    // The builder returns only what must be kept alive, so the chart is looked up on the panel. A
    // builder that made no chart leaves the 3D box and the edit button hidden.
    TCustomChart* chart = DemoChart();
    if (chart) {
        CBView3D->Show();
        bindings_->Read(chart);
        BEditTool->SetVisible(AllowEditTool);
    } else {
        CBView3D->Hide();
    }
}

void TZebToolsGallery::LBToolDblClick(TObject*)
{
    // A double click with no row selected leaves the gallery open.
    if (SelectedToolClass()) SetModalResult(mrOk);
}

void TZebToolsGallery::LBToolDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State)
{
    const auto* cls = reinterpret_cast<const TMetaClass*>(LBTool->Items()->Objects(Index));
    DrawToolClassRow(*LBTool, Index, Rect, State, cls ? ToolClassInfo(*cls).Picture.get() : nullptr);
}

void TZebToolsGallery::BEditToolClick(TObject*)
{
    TCustomChart* chart = DemoChart();
    // Edits the demo's first tool, and does nothing without a chart, a tool or an installed
    // editor.
    if (chart && chart->Tools().Count() > 0 && EditToolModalHook) EditToolModalHook(this, chart->Tools().GetTool(0));
}

void RegisterToolsGallery() { RegisterClass(TZebToolsGallery::StaticClass()); }
