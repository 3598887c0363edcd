/*
 * Keeps one embedded editor for the caller's pointer, with the shape's address in the editor's Tag
 * to tell whether it still fits.
 */
#include "chart/editor/EmbeddedShapeForms.h"

#include "chart/canvas/CanvasServices.h"
#include "chart/editor/EditorRoutines.h"
#include "platform/forms/PageControl.h"

void BindShapeForm(TCustomForm*& editor, TComponent* owner, const String& className, TPersistent* shape,
                   TWinControl& parent, std::initializer_list<const char*> hidden)
{
    if (editor && editor->Tag() == reinterpret_cast<std::int64_t>(shape)) return;
    if (editor) {
        editor->Free();
        editor = nullptr;
    }
    // No shape, a class not found or a class that is no form all leave editor null.
    const TMetaClass* cls = shape ? FindControlGroupClass(className) : nullptr;
    editor = cls ? dynamic_cast<TCustomForm*>(cls->CreateInstance(owner)) : nullptr;
    if (!editor) return;
    for (const char* name : hidden) {
        // Tab sheets are tested first, because they are controls too and need their tab hidden.
        if (auto* tab = dynamic_cast<TTabSheet*>(editor->FindComponent(name)))
            tab->SetTabVisible(false);
        else if (auto* control = dynamic_cast<TControl*>(editor->FindComponent(name)))
            control->Hide();
    }
    editor->SetAlign(alClient);
    EmbedEditorForm(*editor, parent, reinterpret_cast<std::int64_t>(shape));
}
