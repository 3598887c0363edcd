/*
 * Edits a 3-D text tool on a tabbed page. Position and rotation controls are bound to the tool's
 * properties once, in Loaded; the text is carried by hand, into the memo when the page shows and
 * back to the tool on a memo change. The font, pattern and border tabs get their editors only when
 * first opened, all working on the tool's font.
 */
#include "chart/editor/pages/tools/Text3DEditor.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/ZebFont.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/Text3DTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TText3DEditor)
{
    Method("FormShow", &TText3DEditor::FormShow);
    Method("MemoTextChange", &TText3DEditor::MemoTextChange);
    Method("Button2Click", &TText3DEditor::Button2Click);
    Method("PageControl1Change", &TText3DEditor::PageControl1Change);
}

TText3DEditor::TText3DEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TText3DEditor");
}

void TText3DEditor::Loaded()
{
    TSubjectPage::Loaded();
    TText3DEditorControls::FindControls(*this);
    Bindings().Bind(UDLeft, "Position.X", {.OnlyWhileShowing = true});
    Bindings().Bind(UDTop, "Position.Y", {.OnlyWhileShowing = true});
    Bindings().Bind(UDZ, "Position.Z", {.OnlyWhileShowing = true});
    // The view's extra rotation, in whole degrees.
    Bindings().Bind(TBRotation, "Rotation.X", {.ValueLabel = LRotation});
    Bindings().Bind(TBElevation, "Rotation.Y", {.ValueLabel = LElevation});
    Bindings().Bind(TBTilt, "Rotation.Z", {.ValueLabel = LTilt});
}

TText3DTool* TText3DEditor::tool() const { return dynamic_cast<TText3DTool*>(Subject()); }

void TText3DEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TText3DTool>();
    ReadSubject(tool, [&] {
        // The memo shows the tool's lines, one a row.
        String lines = tool->Text();
        // The tool parts its lines with a lone carriage return; each becomes a line feed for the
        // memo, so ab CR cd fills two rows.
        std::replace(lines.begin(), lines.end(), '\r', '\n');
        MemoText->SetText(lines);
    });
}

void TText3DEditor::MemoTextChange(TObject*)
{
    TText3DTool* tool = Writable<TText3DTool>();
    if (!tool) return;
    String text = MemoText->Lines()->Text();
    // Rows ab and cd, read as ab CR LF cd CR LF, leave ab CR cd CR here and ab CR cd after the
    // pop, which is the tool's own form again.
    std::erase(text, '\n');
    // The last line's break is no line of its own.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    tool->SetText(text);
}

void TText3DEditor::Button2Click(TObject*)
{
    // The dialog works on the memo's own lines; when it reports true, the handler is called
    // directly so the new lines reach the tool the same way as typed ones.
    if (EditStrings(this, *MemoText->Lines(), false)) MemoTextChange(MemoText);
}

void TText3DEditor::PageControl1Change(TObject*)
{
    TText3DTool* tool = this->tool();
    if (!tool) return;
    TTabSheet* page = PageControl1->ActivePage();
    // The child count marks the tab as done: the font editor is made and bound once, and coming
    // back finds it in place.
    if (page == TabFont && TabFont->ControlCount() == 0) {
        if (TZebFontEditor* editor = EmbedFontEditor(*TabFont)) editor->BindFont(tool->Font());
    } else if (page == TabPattern) {
        EmbedBrushTabOnce(*TabPattern, tool->Font()->Brush());
    } else if (page == TabBorder) {
        EmbedPenTabOnce(*TabBorder, tool->Font()->OutLine());
    }
}
