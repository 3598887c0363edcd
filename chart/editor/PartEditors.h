#pragma once
// Editors embedded in a page to edit a part of the page's subject (a pen, a shadow, a gradient, a
// text shape). They hold the part, which goes with the subject without a notice of its own: when
// the page lets go of its freed subject, every part editor it owns, at any depth, lets go too.
class TComponent;

class TPartEditor {
public:
    TPartEditor(const TPartEditor&) = delete;
    TPartEditor& operator=(const TPartEditor&) = delete;
    // Forgets the part; the controls write nowhere until another is bound.
    virtual void LetGoPart() = 0;

protected:
    TPartEditor() = default;
    ~TPartEditor() = default;
};

// Every part editor among owner's components, and among theirs, lets go of its part.
void LetGoPartEditors(TComponent& owner);
