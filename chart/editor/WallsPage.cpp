#include "chart/editor/WallsPage.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/ShapeEditorUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TFormZebWall)
{
    Method("FormCreate", &TFormZebWall::FormCreate);
    Method("FormShow", &TFormZebWall::FormShow);
    Method("TabSubWallsChange", &TFormZebWall::TabSubWallsChange);
    Method("PageControl1Change", &TFormZebWall::PageControl1Change);
    Method("CBView3dWallsClick", &TFormZebWall::CBView3dWallsClick);
    Method("EAllSizeChange", &TFormZebWall::EAllSizeChange);
    Method("SEWallSizeChange", &TFormZebWall::SEWallSizeChange);
    Method("Edit2Change", &TFormZebWall::Edit2Change);
    Method("Edit3Change", &TFormZebWall::Edit3Change);
}

TFormZebWall::TFormZebWall(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    filling_ = true;  // the description's own values write nothing
    InitEditorForm(*this, "TFormZebWall");
    filling_ = false;
}

TFormZebWall::TFormZebWall(TComponent* owner, TCustomChartWall* wall) : TFormZebWall(owner) { wall_ = wall; }

void TFormZebWall::Loaded()
{
    TForm::Loaded();
    TFormZebWallControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBDark3D, "Dark3D");
    bindings_->Bind(CBVisible, "Visible");
    bindings_->Bind(CBAutoHide, "AutoHide");
}

void TFormZebWall::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == shapeEditor_) shapeEditor_ = nullptr;
}

void TFormZebWall::FormCreate(TObject*)
{
    SetAlign(alClient);
    // The shape editor's pages follow the wall's own tab; walls have no font and no children.
    shapeEditor_ = AddShapeEditorPages(*PageControl1, nullptr);
    shapeEditor_->FreeNotification(this);
    shapeEditor_->TabText->SetTabVisible(false);
    shapeEditor_->TabChildren->SetTabVisible(false);
    PageControl1->SetActivePage(TabWall);
}

void TFormZebWall::FormShow(TObject*)
{
    if (!wall_)
        if (auto* chart = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag()))) wall_ = chart->LeftWall();
    if (wall_) BindWall(wall_);
}

TCustomChartWall* TFormZebWall::editable() const { return filling_ || !Showing() ? nullptr : wall_; }

void TFormZebWall::BindWall(TCustomChartWall* wall)
{
    wall_ = wall;
    if (!wall) return;
    TCustomChart* chart = wall->ParentChart();
    int tab = 0;
    if (chart && wall == chart->Walls().RightOrNull()) tab = 1;
    else if (chart && wall == chart->BottomWall()) tab = 2;
    else if (chart && wall == chart->BackWall()) tab = 3;
    TabSubWalls->SetTabIndex(tab);
    fillFromWall();
}

void TFormZebWall::fillFromWall()
{
    const TScopedValue guard(filling_, true);
    TCustomChart* chart = wall_->ParentChart();
    bindings_->Read(wall_, [&] {
        CBView3dWalls->SetChecked(chart && chart->View3DWalls());
        UDWallSize->SetPosition(wall_->Size());
        CBDark3D->SetEnabled(wall_->Size() > 0);
    });
    UDStart->SetPosition(wall_->StartPosition());
    UDEnd->SetPosition(wall_->EndPosition());
    UDAllSize->SetPosition(wall_->Size());
    // No visual template hook is installed in this program.
    BVisual->SetVisible(false);
    const bool bottom = chart && wall_ == chart->BottomWall();
    CBAutoHide->SetVisible(!bottom);
    if (shapeEditor_) {
        shapeEditor_->BindShape(wall_);
        const bool back = chart && wall_ == chart->BackWall();
        shapeEditor_->TabShadow->SetTabVisible(back);
        shapeEditor_->TabEmboss->SetTabVisible(back);
        shapeEditor_->PC1Change(PageControl1);
    }
}

void TFormZebWall::TabSubWallsChange(TObject*)
{
    TCustomChart* chart = wall_ ? wall_->ParentChart() : nullptr;
    if (!chart) chart = dynamic_cast<TCustomChart*>(reinterpret_cast<TObject*>(Tag()));
    if (!chart) return;
    switch (TabSubWalls->TabIndex()) {
    case 0: wall_ = chart->LeftWall(); break;
    case 1: wall_ = chart->RightWall(); break;
    case 2: wall_ = chart->BottomWall(); break;
    case 3: wall_ = chart->BackWall(); break;
    default: return;
    }
    fillFromWall();
}

// Both tabs show the wall's visibility: each shows what the other set.
void TFormZebWall::PageControl1Change(TObject*)
{
    if (!wall_) return;
    if (PageControl1->ActivePage() == TabWall) {
        fillFromWall();
    } else if (shapeEditor_) {
        shapeEditor_->BindShape(wall_);
        shapeEditor_->PC1Change(PageControl1);
    }
}

void TFormZebWall::CBView3dWallsClick(TObject*)
{
    if (auto* w = editable(); w && w->ParentChart()) w->ParentChart()->SetView3DWalls(CBView3dWalls->Checked());
}

void TFormZebWall::EAllSizeChange(TObject*)
{
    auto* w = editable();
    if (!w || !w->ParentChart()) return;
    w->ParentChart()->Walls().SetAllSizes(UDAllSize->Position());
    fillFromWall();
}

void TFormZebWall::SEWallSizeChange(TObject*)
{
    auto* w = editable();
    if (!w) return;
    w->SetSize(UDWallSize->Position());
    CBDark3D->SetEnabled(w->Size() > 0);
}

void TFormZebWall::Edit2Change(TObject*)
{
    if (auto* w = editable()) w->SetStartPosition(UDStart->Position());
}

void TFormZebWall::Edit3Change(TObject*)
{
    if (auto* w = editable()) w->SetEndPosition(UDEnd->Position());
}

void RegisterWallsPage() { RegisterInControlGroup(TFormZebWall::StaticClass()); }
