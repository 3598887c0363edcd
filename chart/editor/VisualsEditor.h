#pragma once
// The visual template of a series' per-point formats: chosen through a factory hook when a unit
// installs one, or cleared.
#include <functional>

#include "chart/editor/SubjectPage.h"
#include "chart/editor/VisualsEditor.form.h"

class TChartSeries;
class TSeriesVisual;
class TVisualsList;

// Offers a template for series (current: its template now); the new template or nullptr.
using TVisualFactory = std::function<TSeriesVisual*(TComponent* dialog, TChartSeries* series, TSeriesVisual* current)>;
// Empty: no factory is installed, and "&Choose..." changes nothing.
TVisualFactory& VisualFactoryHook();

class TVisualsEditor : public TSubjectPage, public TVisualsEditorControls {
    TV_CLASS(TVisualsEditor, TSubjectPage)
public:
    explicit TVisualsEditor(TComponent* owner);

    // The series whose list is edited, taken from Tag on show.
    TChartSeries* Series() const;
    TVisualsList* Visuals() const;
    // After the template changed.
    std::function<void(TVisualsEditor&)> OnChange;

    void FormShow(TObject* Sender);
    void Button3Click(TObject* Sender);
    void BClearVisualClick(TObject* Sender);
    // Enables "C&lear" for a template.
    void RefreshTemplate();
    void ClearTemplateList();


protected:
    void Loaded() override;
};

// Edits the template of the series' visuals modally; true on OK.
bool EditVisualTemplate(TComponent* owner, TChartSeries& series);
