/*
 * Walks the tree of owned components.
 */
#include "chart/editor/PartEditors.h"

#include <vector>

#include "platform/classes/Component.h"

void LetGoPartEditors(TComponent& owner)
{
    // Listed first, since letting go could change the owner's list while it is being indexed.
    std::vector<TComponent*> owned;
    for (int i = 0; i < owner.ComponentCount(); ++i) owned.push_back(owner.Components(i));
    for (TComponent* component : owned) {
        if (auto* editor = dynamic_cast<TPartEditor*>(component)) editor->LetGoPart();
        LetGoPartEditors(*component);
    }
}
