// Build step: reads a form's stored description (the text form) and writes the form's control
// fields and the function that finds them all once the form is loaded.
// usage: formwiring <description> <header out> <source out> <header include name>
//
// The header holds a struct <FormClass>Controls with one typed field per control the description
// declares (inherited controls belong to the base form's struct); the form class derives from it.
// A control the code names but the description lacks is then a compile error, not a failure at the
// page's first opening.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Where each control class of the descriptions is declared.
const std::map<std::string, std::string> classHeaders = {
    {"TBevel", "platform/forms/ExtCtrls.h"},
    {"TButton", "platform/forms/Buttons.h"},
    {"TButtonColor", "chart/editor/EditorButtons.h"},
    {"TButtonGradient", "chart/editor/GradientEditor.h"},
    {"TButtonPen", "chart/editor/PenDialog.h"},
    {"TChart", "chart/core/Chart.h"},
    {"TChartGalleryPanel", "chart/editor/GalleryPanel.h"},
    {"TChartGrid", "chart/editor/ChartGrid.h"},
    {"TChartGridNavigator", "chart/editor/ChartGrid.h"},
    {"TChartListBox", "chart/editor/ChartListBox.h"},
    {"TChartPageNavigator", "chart/editor/PageNavigator.h"},
    {"TCheckBox", "platform/forms/Buttons.h"},
    {"TCheckListBox", "platform/forms/CheckListBox.h"},
    {"TComboBox", "platform/forms/ComboBox.h"},
    {"TComboFlat", "chart/editor/EditorButtons.h"},
    {"TDrawPanel", "chart/editor/DrawPanel.h"},
    {"TEdit", "platform/forms/Edit.h"},
    {"TGroupBox", "platform/forms/GroupBox.h"},
    {"TImage", "platform/forms/ExtCtrls.h"},
    {"TLabel", "platform/forms/Label.h"},
    {"TListBox", "platform/forms/ListBox.h"},
    {"TMemo", "platform/forms/StdCtrls.h"},
    {"TMenuItem", "platform/forms/Menus.h"},
    {"TOpenDialog", "platform/forms/FileDialogs.h"},
    {"TPageControl", "platform/forms/PageControl.h"},
    {"TPaintBox", "platform/forms/PaintBox.h"},
    {"TPanel", "platform/forms/ExtCtrls.h"},
    {"TPopupMenu", "platform/forms/Menus.h"},
    {"TRadioButton", "platform/forms/Buttons.h"},
    {"TRadioGroup", "platform/forms/RadioGroup.h"},
    {"TSaveDialog", "platform/forms/FileDialogs.h"},
    {"TScrollBar", "platform/forms/ScrollBar.h"},
    {"TShape", "platform/forms/ExtCtrls.h"},
    {"TSpeedButton", "platform/forms/SpeedButton.h"},
    {"TSplitter", "platform/forms/Splitter.h"},
    {"TTabControl", "platform/forms/TabControl.h"},
    {"TTabSheet", "platform/forms/PageControl.h"},
    {"TTimer", "platform/forms/ExtCtrls.h"},
    {"TTrackBar", "platform/forms/ComCtrls.h"},
    {"TTreeView", "platform/forms/TreeView.h"},
    {"TUpDown", "platform/forms/ComCtrls.h"},
};

struct Control {
    std::string name;
    std::string className;
};

struct Form {
    std::string className;
    std::vector<Control> controls;  // in the description's order
};

std::string trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}


// "object Name: TClass" (also "inherited", "inline", an optional " [n]" after the class).
bool parseHeading(const std::string& line, std::string& kind, std::string& name, std::string& className)
{
    std::istringstream in(line);
    in >> kind;
    if (kind != "object" && kind != "inherited" && kind != "inline") return false;
    std::string nameColon;
    in >> nameColon >> className;
    if (nameColon.size() < 2 || nameColon.back() != ':' || className.empty()) return false;
    name = nameColon.substr(0, nameColon.size() - 1);
    return true;
}

// Structure only: headings and their "end"s. Collections ("= <" ... "end>") hold items that close
// with "end" too, and multi-line values ("(" ... ")", "{" ... "}") hold anything; both are skipped.
Form readForm(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    Form form;
    int depth = 0;            // open objects
    int collections = 0;      // open collections
    char closing = 0;         // the bracket that ends a multi-line value
    int lineNumber = 0;
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = trim(raw);
        if (closing) {
            if (!line.empty() && line.back() == closing) closing = 0;
            continue;
        }
        if (collections > 0) {
            if (line == "end>" || (line.size() > 1 && line.back() == '>' && line.find("end") == 0)) --collections;
            else if (!line.empty() && line.back() == '<') ++collections;
            else if (!line.empty() && (line.back() == '(' || line.back() == '{')) closing = line.back() == '(' ? ')' : '}';
            continue;
        }
        std::string kind, name, className;
        if (parseHeading(line, kind, name, className)) {
            if (depth == 0) form.className = className;
            else if (kind == "object") form.controls.push_back({name, className});
            ++depth;
            continue;
        }
        if (line == "end") {
            if (--depth < 0) throw std::runtime_error(path + ":" + std::to_string(lineNumber) + ": unmatched end");
            continue;
        }
        if (line.empty()) continue;
        const char last = line.back();
        if (last == '<') ++collections;
        else if (last == '(') closing = ')';
        else if (last == '{') closing = '}';
    }
    if (depth != 0 || form.className.empty()) throw std::runtime_error(path + ": not a complete description");
    return form;
}

std::string headerText(const Form& form, const std::string& description)
{
    std::set<std::string> classes;
    for (const Control& c : form.controls) classes.insert(c.className);
    std::ostringstream out;
    out << "// Generated by tools/formwiring from " << description << "; do not edit.\n#pragma once\n\n";
    out << "class TComponent;\n";
    for (const std::string& c : classes) out << "class " << c << ";\n";
    out << "\n// The controls " << form.className << "'s description declares, found by FindControls from Loaded.\n";
    out << "struct " << form.className << "Controls {\n";
    for (const Control& c : form.controls) out << "    " << c.className << "* " << c.name << " = nullptr;\n";
    out << "\n    // EComponentError when a control is missing or of another class.\n";
    out << "    void FindControls(TComponent& form);\n";
    out << "    // Only those the form has, the others left null: for a class whose derived forms are described\n";
    out << "    // apart from this description.\n";
    out << "    void FindPresentControls(TComponent& form);\n};\n";
    return out.str();
}

std::string sourceText(const Form& form, const std::string& description, const std::string& includeName)
{
    std::set<std::string> headers;
    for (const Control& c : form.controls) {
        const auto it = classHeaders.find(c.className);
        if (it == classHeaders.end())
            throw std::runtime_error(description + ": control " + c.name + " of unknown class " + c.className +
                                     " (tools/formwiring.cpp lists the classes and their headers)");
        headers.insert(it->second);
    }
    std::ostringstream out;
    out << "// Generated by tools/formwiring from " << description << "; do not edit.\n";
    out << "#include \"" << includeName << "\"\n\n";
    out << "#include \"platform/forms/FormComponents.h\"\n";
    for (const std::string& h : headers) out << "#include \"" << h << "\"\n";
    out << "\nvoid " << form.className << "Controls::FindControls(TComponent& form)\n{\n";
    if (form.controls.empty()) out << "    (void)form;\n";
    for (const Control& c : form.controls)
        out << "    FindFormComponent(form, " << c.name << ", \"" << c.name << "\");\n";
    out << "}\n\nvoid " << form.className << "Controls::FindPresentControls(TComponent& form)\n{\n";
    if (form.controls.empty()) out << "    (void)form;\n";
    for (const Control& c : form.controls)
        out << "    if (form.FindComponent(\"" << c.name << "\")) FindFormComponent(form, " << c.name << ", \"" << c.name
            << "\");\n";
    out << "}\n";
    return out.str();
}

// Writes only when the text changed, so an edit of a description's layout rebuilds nothing.
void writeIfChanged(const std::string& path, const std::string& text)
{
    {
        std::ifstream old(path);
        if (old) {
            std::ostringstream content;
            content << old.rdbuf();
            if (content.str() == text) return;
        }
    }
    std::ofstream out(path, std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: formwiring <description> <header out> <source out> <header include name>\n");
        return 2;
    }
    try {
        const Form form = readForm(argv[1]);
        // Named as in the source tree, so the output does not depend on where the checkout lies.
        std::string description = argv[4];
        description = description.substr(0, description.rfind(".form.h")) + ".txt";
        const std::string header = headerText(form, description);
        const std::string source = sourceText(form, description, argv[4]);
        writeIfChanged(argv[2], header);
        writeIfChanged(argv[3], source);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formwiring: %s\n", e.what());
        return 1;
    }
    return 0;
}
