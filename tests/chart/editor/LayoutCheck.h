#pragma once
// Walks a page as it shows at the platform's font, every tab of every page control opened in turn,
// and names the controls a person would see cut or covered: a control reaching past its parent's
// client area, two showing siblings over one another, a check box or radio button narrower than
// its caption.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/forms/Buttons.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace layoutcheck {

// Room a check box or radio button takes beside its caption: the indicator and the gap after it.
constexpr int IndicatorRoom = 20;

// The control's path from the form that holds it, which names the page.
inline String pathOf(const TControl& control)
{
    auto nameOf = [](const TControl& c) { return c.Name().empty() ? String(c.ClassName()) : c.Name(); };
    String path = nameOf(control);
    for (const TControl* p = control.Parent(); p; p = p->Parent()) {
        if (dynamic_cast<const TCustomForm*>(p)) return String(p->ClassName()) + ":" + path;
        path = nameOf(*p) + "." + path;
    }
    return path;
}

inline String withoutAccelerators(const String& caption)
{
    String text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

inline bool overlap(const TRect& a, const TRect& b)
{
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
           std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// The class of the form that holds control.
inline String formOf(const TControl& control)
{
    for (const TControl* p = control.Parent(); p; p = p->Parent())
        if (dynamic_cast<const TCustomForm*>(p)) return p->ClassName();
    return String();
}

// Sibling pairs ("Form:Name+Other") a description places over one another on purpose.
inline const std::set<String>& OverOnPurpose()
{
    static const std::set<String> pairs = {
        "TBackImageEditor:Bevel1+Image1",  // the bevel frames the picture
    };
    return pairs;
}

// A form's tabs in parts, so that a check of every tab can share them among the test's shards. The
// form's innermost tabs (those of the page controls the form itself holds that hold none of its
// page controls) are dealt out in tree order: a part holds every parts-th of them, the tabs that
// lead to those, and everything on tabs the form does not own (an embedded page's). What lies
// outside all of the form's tabs goes with part 0.
//
// A tab named in spread holds an editor built the first time it shows (a whole chart editor, say),
// too costly for one part: it takes as many turns of the deal as spread gives, and when the walk
// first enters it, the innermost tabs under it, any form's, are dealt among the parts of those
// turns the same way; what lies on it outside them goes with the first of those parts. A part none
// of whose turns fell on such a tab never opens it, so never builds its editor. Spread tabs nest.
class TabPart {
public:
    using Spread = std::map<String, int>;

    TabPart(TWinControl& form, int part, int parts, Spread spread = {}) : part_(part), spread_(std::move(spread))
    {
        for (int p = 0; p < parts; ++p) root_.parts.push_back(p);
        std::vector<const TTabSheet*> sheets;
        collect(form, &form, sheets);
        deal(root_, std::move(sheets));
    }
    // Whether the part's walk opens sheet.
    bool Opens(const TTabSheet& sheet) const { return opens(root_, sheet); }
    // Whether control is the part's to check. A form that lends its tabs to another page has no
    // parent of its own: it goes where the page that owns it lies.
    bool Holds(const TControl& control) const
    {
        const TControl* at = &control;
        while (!at->Parent())
            if (const auto* owner = dynamic_cast<const TControl*>(at->Owner()))
                at = owner;
            else
                break;
        return holds(root_, *at);
    }
    int Tabs() const
    {
        return static_cast<int>(std::count_if(root_.leaves.begin(), root_.leaves.end(),
                                              [&](const Leaf& leaf) { return mine(leaf); }));
    }

private:
    struct Level;
    // An innermost tab of a deal, or a spread one, and the parts it went to.
    struct Leaf {
        const TTabSheet* sheet = nullptr;
        std::vector<int> parts;
        bool spread = false;
        std::unique_ptr<Level> inner;  // a spread tab's own deal, once the walk entered it
    };
    // One deal: of the form's own tabs, or of those under a spread tab.
    struct Level {
        std::vector<int> parts;
        std::set<const TTabSheet*> sheets;  // the innermost tabs and those that lead to them
        std::vector<Leaf> leaves;
    };

    bool mine(const Leaf& leaf) const
    {
        return std::find(leaf.parts.begin(), leaf.parts.end(), part_) != leaf.parts.end();
    }

    // The tabs with a page control under parent, in tree order (only owner's, unless null); a
    // spread tab's are left to its own deal.
    void collect(const TWinControl& parent, const TComponent* owner, std::vector<const TTabSheet*>& sheets) const
    {
        for (int i = 0; i < parent.ControlCount(); ++i) {
            const auto* box = dynamic_cast<const TWinControl*>(parent.Controls(i));
            if (!box) continue;
            if (auto* sheet = dynamic_cast<const TTabSheet*>(box);
                sheet && sheet->PageControl() && (!owner || sheet->Owner() == owner)) {
                sheets.push_back(sheet);
                if (spread_.count(sheet->Name())) continue;
            }
            collect(*box, owner, sheets);
        }
    }

    void deal(Level& level, std::vector<const TTabSheet*> sheets) const
    {
        level.sheets.insert(sheets.begin(), sheets.end());
        std::erase_if(sheets, [&](const TTabSheet* sheet) {
            return std::any_of(level.sheets.begin(), level.sheets.end(), [&](const TTabSheet* other) {
                return other != sheet && sheet->ContainsControl(other);
            });
        });
        std::size_t turn = 0;
        for (const TTabSheet* sheet : sheets) {
            Leaf leaf;
            leaf.sheet = sheet;
            const auto spread = spread_.find(sheet->Name());
            leaf.spread = spread != spread_.end();
            for (int i = 0; i < (leaf.spread ? spread->second : 1); ++i) {
                const int part = level.parts[turn++ % level.parts.size()];
                if (std::find(leaf.parts.begin(), leaf.parts.end(), part) == leaf.parts.end())
                    leaf.parts.push_back(part);
            }
            level.leaves.push_back(std::move(leaf));
        }
    }

    // A spread tab's deal, made when the part first looks under it (after its walk opened it).
    Level& innerOf(Leaf& leaf) const
    {
        if (!leaf.inner) {
            leaf.inner = std::make_unique<Level>();
            leaf.inner->parts = leaf.parts;
            std::vector<const TTabSheet*> sheets;
            collect(*leaf.sheet, nullptr, sheets);
            deal(*leaf.inner, std::move(sheets));
        }
        return *leaf.inner;
    }

    static Leaf* leafOf(Level& level, const TControl& control)
    {
        for (Leaf& leaf : level.leaves)
            if (leaf.sheet->ContainsControl(&control)) return &leaf;
        return nullptr;
    }

    bool opens(Level& level, const TTabSheet& sheet) const
    {
        if (level.sheets.count(&sheet))
            return std::any_of(level.leaves.begin(), level.leaves.end(), [&](const Leaf& leaf) {
                return mine(leaf) && (leaf.sheet == &sheet || sheet.ContainsControl(leaf.sheet));
            });
        Leaf* leaf = leafOf(level, sheet);
        if (!leaf) return &level == &root_ || part_ == level.parts.front();
        if (!mine(*leaf)) return false;
        return !leaf->spread || opens(innerOf(*leaf), sheet);
    }

    bool holds(Level& level, const TControl& control) const
    {
        if (Leaf* leaf = leafOf(level, control)) {
            if (!mine(*leaf)) return false;
            return !leaf->spread || holds(innerOf(*leaf), control);
        }
        // The innermost of the deal's tabs that control lies on, outside every innermost one.
        const TTabSheet* on = nullptr;
        for (const TTabSheet* sheet : level.sheets)
            if (sheet->ContainsControl(&control) && (!on || on->ContainsControl(sheet))) on = sheet;
        if (!on) return part_ == level.parts.front();
        if (&level == &root_) return false;
        // Under a spread tab, with the first part that opens that tab.
        for (const Leaf& leaf : level.leaves)
            if (on->ContainsControl(leaf.sheet)) return part_ == leaf.parts.front();
        return false;
    }

    int part_;
    Spread spread_;
    // Dealt further as the walk enters spread tabs.
    mutable Level root_;
};

class Walk {
public:
    explicit Walk(const std::set<String>& overPurpose = OverOnPurpose()) : overPurpose_(overPurpose) {}

    // Checks root's subtree; every tab of a page control is opened (OnChange fired, as a click
    // does) and checked, then the tab first shown is brought back.
    void Explore(TWinControl& root)
    {
        root_ = &root;
        // The layout check looks at the controls, not at what they show, unless it renders them.
        // A walk that only opens the tabs paints them as a user's clicks do: its caller looks
        // at what the drawing leaves stored.
        std::optional<testkit::PaintsHeld> held;
        if (pictures_.empty() && check_) held.emplace(root);
        explore(root);
    }
    // Tabs (by name) not opened and forms (by class) not entered: ones another check covers.
    void SkipTabs(std::set<String> names) { skipTabs_ = std::move(names); }
    void SkipForms(std::set<String> classes) { skipForms_ = std::move(classes); }
    // Opens only the tabs of one part of a form's (which outlives the walk).
    void OnlyPart(const TabPart& part) { part_ = &part; }
    // Only opens the tabs, checking nothing: for a caller that wants every tab filled.
    void OpenOnly() { check_ = false; }
    // Renders root into folder as a PNG for every tab opened, named after the tab's path.
    void RenderTabsTo(const String& folder) { pictures_ = folder; }

    const std::vector<String>& Faults() const { return faults_; }
    String Report() const
    {
        String text;
        for (const String& f : faults_) text += f + "\n";
        return text;
    }

private:
    void explore(TWinControl& parent)
    {
        if (check_) checkChildren(parent);
        for (int i = 0; i < parent.ControlCount(); ++i) {
            TControl* child = parent.Controls(i);
            if (!child->Visible()) continue;
            if (dynamic_cast<TCustomForm*>(child) && skipForms_.count(child->ClassName())) continue;
            if (auto* pages = dynamic_cast<TPageControl*>(child)) {
                explorePages(*pages);
            } else if (auto* box = dynamic_cast<TWinControl*>(child)) {
                explore(*box);
            }
        }
    }

    void explorePages(TPageControl& pages)
    {
        TTabSheet* first = pages.ActivePage();
        std::vector<TTabSheet*> sheets;
        for (int i = 0; i < pages.PageCount(); ++i)
            if (pages.Pages(i)->TabVisible() && !skipTabs_.count(pages.Pages(i)->Name()) &&
                (!part_ || part_->Opens(*pages.Pages(i))))
                sheets.push_back(pages.Pages(i));
        for (TTabSheet* sheet : sheets) {
            if (sheet != pages.ActivePage()) {
                pages.SetActivePage(sheet);
                if (pages.OnChange()) pages.OnChange()(&pages);
                testkit::Pump();
            }
            if (pages.ActivePage() != sheet) continue;
            if (!pictures_.empty() && root_) {
                String file = pathOf(*sheet);
                for (char& ch : file)
                    if (ch == ':' || ch == '.') ch = '_';
                testkit::RenderToPng(*root_, pictures_ + "/" + file + ".png");
            }
            explore(*sheet);
        }
        if (first && pages.ActivePage() != first) {
            pages.SetActivePage(first);
            if (pages.OnChange()) pages.OnChange()(&pages);
        }
    }

    bool onPurpose(const TControl& a, const TControl& b) const
    {
        const String form = formOf(a) + ":";
        return overPurpose_.count(form + a.Name() + "+" + b.Name()) ||
               overPurpose_.count(form + b.Name() + "+" + a.Name());
    }

    void checkChildren(TWinControl& parent)
    {
        if (dynamic_cast<const TScrollBox*>(&parent)) return;  // scrolls to what lies beyond
        std::vector<TControl*> shown;
        for (int i = 0; i < parent.ControlCount(); ++i)
            if (parent.Controls(i)->Visible()) shown.push_back(parent.Controls(i));
        const TRect client = parent.ClientRect();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const TControl& c = *shown[i];
            const TRect r = c.BoundsRect();
            // A list's or tree's own scroll bar lies beside its client area.
            if (dynamic_cast<const TScrollBar*>(&c) && c.Name().empty()) continue;
            if (r.Width() > 0 && r.Height() > 0 &&
                (r.Left < 0 || r.Top < 0 || r.Right > client.Right || r.Bottom > client.Bottom))
                faults_.push_back(pathOf(c) + " (" + rectText(r) + ") cut by " + pathOf(parent) +
                                  " (client " + rectText(client) + ")");
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const TControl& d = *shown[j];
                if (overlap(r, d.BoundsRect()) && !onPurpose(c, d))
                    faults_.push_back(pathOf(c) + " (" + rectText(r) + ") over " + pathOf(d) + " (" +
                                      rectText(d.BoundsRect()) + ")");
            }
            checkCaption(c);
        }
    }

    void checkCaption(const TControl& c)
    {
        if (!dynamic_cast<const TCheckBox*>(&c) && !dynamic_cast<const TRadioButton*>(&c)) return;
        const String text = withoutAccelerators(c.Caption());
        if (text.empty()) return;
        measure_.Canvas()->Font()->Assign(c.Font());
        const int need = IndicatorRoom + measure_.Canvas()->TextWidth(text);
        if (need > c.Width())
            faults_.push_back(pathOf(c) + " \"" + text + "\" needs " + std::to_string(need) + " of " +
                              std::to_string(c.Width()));
    }

    static String rectText(const TRect& r)
    {
        return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
               std::to_string(r.Height());
    }

    bool check_ = true;
    TWinControl* root_ = nullptr;
    String pictures_;
    std::set<String> overPurpose_;
    std::set<String> skipTabs_;
    std::set<String> skipForms_;
    const TabPart* part_ = nullptr;
    std::vector<String> faults_;
    TBitmap measure_;
};

// Opens every tab under root in turn (tabs fill on their first showing), checking nothing; with a
// part, only the part's.
inline void OpenEveryTab(TWinControl& root, const TabPart* part = nullptr)
{
    Walk walk;
    walk.OpenOnly();
    if (part) walk.OnlyPart(*part);
    walk.Explore(root);
}

}  // namespace layoutcheck
