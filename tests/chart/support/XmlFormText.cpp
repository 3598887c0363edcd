/*
 * Turns XML into component text in two passes. readNode builds a tree first, because a list, a
 * collection and a path element are told apart only by their children. writeObject and
 * writeProperty then call each other down that tree, appending unindented lines to one shared
 * string.
 */
#include "tests/chart/support/XmlFormText.h"

#include <QString>
#include <QXmlStreamReader>

#include <stdexcept>
#include <vector>

#include "platform/classes/ClassRegistry.h"

namespace {

struct TNode {
    QString Name;
    QString Value;
    bool HasValue = false;
    QString ObjectName;
    bool HasObjectName = false;
    std::vector<TNode> Children;
};

TNode readNode(QXmlStreamReader& xml)
{
    TNode node;
    node.Name = xml.name().toString();
    const auto attributes = xml.attributes();
    // Presence is kept apart from the text, since a missing attribute and an empty one both read
    // as an empty string. An empty value is written as "<>".
    node.HasValue = attributes.hasAttribute("value");
    node.Value = attributes.value("value").toString();
    node.HasObjectName = attributes.hasAttribute("Name");
    node.ObjectName = attributes.value("Name").toString();
    while (xml.readNextStartElement()) node.Children.push_back(readNode(xml));
    return node;
}

void writeObject(const TNode& node, std::string& out);

// An object element carries its Name; one written without a name (a sub-chart, a series a series
// holds) is told from a path element by its element name, a registered class.
bool isObject(const TNode& node)
{
    // The class lookup needs the class registered beforehand; otherwise a nameless object is
    // written as a path element, without its object and end lines.
    return node.HasObjectName || (!node.HasValue && GetClass(node.Name.toStdString()) != nullptr);
}

bool childrenNamed(const TNode& node, const char* name)
{
    // Without this a childless element would pass as a list of strings and print empty
    // parentheses; now it prints nothing.
    if (node.Children.empty()) return false;
    for (const TNode& child : node.Children)
        if (child.Name != QLatin1String(name)) return false;
    return true;
}

void writeProperty(const TNode& node, std::string& out)
{
    const std::string name = node.Name.toStdString();
    if (isObject(node)) {
        writeObject(node, out);
    } else if (node.HasValue) {
        out += name + " = " + (node.Value.isEmpty() ? std::string("<>") : node.Value.toStdString()) + "\n";
    } else if (childrenNamed(node, "String")) {
        out += name + " = (\n";
        for (const TNode& item : node.Children) out += item.Value.toStdString() + "\n";
        out += ")\n";
    } else if (childrenNamed(node, "item")) {
        out += name + " = <\n";
        for (const TNode& item : node.Children) {
            out += "item\n";
            for (const TNode& property : item.Children) writeProperty(property, out);
            out += "end\n";
        }
        out += ">\n";
    } else {
        // The group's own name is not written; a child prints under its own Name alone.
        for (const TNode& child : node.Children) writeProperty(child, out);  // a path element
    }
}

void writeObject(const TNode& node, std::string& out)
{
    out += "object ";
    if (node.HasObjectName && !node.ObjectName.isEmpty()) out += node.ObjectName.toStdString() + ": ";
    out += node.Name.toStdString() + "\n";
    for (const TNode& child : node.Children) writeProperty(child, out);
    out += "end\n";
}

}  // namespace

std::string XmlFormToText(const std::string& text)
{
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    if (!xml.readNextStartElement()) throw std::runtime_error("no element: " + xml.errorString().toStdString());
    const TNode root = readNode(xml);
    while (!xml.atEnd()) xml.readNext();
    // A parse error also ends readNode's loop and leaves a partial tree, so this check has to come
    // before any text is written.
    if (xml.hasError()) throw std::runtime_error("not well-formed: " + xml.errorString().toStdString());
    std::string out;
    writeObject(root, out);
    return out;
}
