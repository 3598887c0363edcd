/*
 * Declares three unrelated editor pages that differ in their base: the scroll bar page builds on
 * the axis tool page, the combo page directly on the subject page, and the monitor page on the
 * annotation page, whose form events it extends. Each has a private accessor that casts the edited
 * object to its own class and gives null when that fails.
 */
#pragma once
// Small pages: the axis scroll bar (the scroll bar page embedded without its thumb size), the
// combo tool and the repaint monitor.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/AxisScrollBarEditor.form.h"
#include "chart/editor/pages/tools/ComboToolEditor.form.h"
#include "chart/editor/pages/tools/RepaintMonitorEditor.form.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TAxisScrollBarTool;
class TRepaintMonitor;
class TScrollbarEditor;
class TZebCombo;

class TAxisScrollBarEditor : public TAxisToolEditor, public TAxisScrollBarEditorControls {
    TV_CLASS(TAxisScrollBarEditor, TAxisToolEditor)
public:
    explicit TAxisScrollBarEditor(TComponent* owner);

    // The base page knows no tool class, so it reaches the axis through these two overrides.
    TChartAxis* GetToolAxis() const override;
    void SetToolAxis(TChartAxis* axis) override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);


    // Null until FormCreate has run; afterwards the page exists even if its tab was not opened
    // yet.
    TScrollbarEditor* ScrollbarPage() const { return scrollbarPage_; }

protected:
    void Loaded() override;

private:
    TAxisScrollBarTool* bar() const;

    TScrollbarEditor* scrollbarPage_ = nullptr;
    // Set when the scroll bar page is put into its tab, so that returning to the tab does not
    // embed it again.
    bool embedded_ = false;
};

class TComboToolEditor : public TSubjectPage, public TComboToolEditorControls {
    TV_CLASS(TComboToolEditor, TSubjectPage)
public:
    explicit TComboToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ItemsChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;

private:
    // Call it only while a combo tool is being edited.
    void fillSelection();
    TZebCombo* combo() const;
};

class TRepaintMonitorEditor : public TAnnotationToolEdit, public TRepaintMonitorEditorControls {
    TV_CLASS(TRepaintMonitorEditor, TAnnotationToolEdit)
public:
    explicit TRepaintMonitorEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void TBIntervalChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    TRepaintMonitor* monitor() const;
};

void RegisterSmallToolEditors();
