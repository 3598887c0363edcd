#pragma once
// The page of the anti-alias tool and of its canvas: smoothing on or off and, for the tool, the
// filters of the finished picture.
#include "chart/editor/pages/tools/AntiAliasEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TAntiAliasCanvas;
class TAntiAliasTool;

class TAntiAliasEditor : public TSubjectPage, public TAntiAliasEditorControls {
    TV_CLASS(TAntiAliasEditor, TSubjectPage)
public:
    explicit TAntiAliasEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBAntiClick(TObject* Sender);
    void BFiltersClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    TAntiAliasTool* tool() const;
};
