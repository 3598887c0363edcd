/*
 * Writes a chart component to a stream or file in binary, text or XML form and reads the binary
 * and text forms back into an existing chart. Binary is the common path: a text write first builds
 * the binary form in memory and converts it, XML is made from the text form, and a text read is
 * converted to binary before the reader sees it. The binary form starts with a four-byte header,
 * by which it is told apart from text. Small guard objects hold the temporary state of the
 * component during a write or load and undo it when their scope ends, by return or by exception.
 */
#include "chart/io/ChartFile.h"

#include <functional>
#include <memory>
#include <vector>

#include "chart/core/ChartException.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/FormTextToXml.h"
#include "chart/core/SeriesData.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/io/FileReplace.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr int FilerBufferSize = 4096;

// The first bytes of the stream without moving it; fewer when the stream is shorter.
String peekBytes(TStream& stream, int count)
{
    // The position is put back after the read, so that several tests can look at the same bytes
    // and the real reading still starts at them.
    const std::int64_t position = stream.Position();
    String bytes(static_cast<std::size_t>(count), '\0');
    bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), count)));
    stream.SetPosition(position);
    return bytes;
}

void checkChartStream(TStream& stream)
{
    if (!IsChartStream(stream)) throw ChartException(TxtWrongZebFileFormat);
}

// Gives the component its name back on every way out.
class TBlankName {
public:
    // While designing, component_ stays null and the name goes into the file; otherwise the name
    // is blank until the destructor runs. The component must outlive this object.
    explicit TBlankName(TComponent* component) : component_(component->IsDesigning() ? nullptr : component)
    {
        if (!component_) return;
        saved_ = component_->Name();
        component_->SetName({});
    }
    ~TBlankName()
    {
        if (component_) component_->SetName(saved_);
    }
    TBlankName(const TBlankName&) = delete;
    TBlankName& operator=(const TBlankName&) = delete;

private:
    TComponent* component_;
    String saved_;
};

// The chart lists what a chart file holds while it is written, whatever way the write ends.
class TChartFileChildren {
public:
    // For a component that is no TCustomChart the cast gives null and both ends do nothing.
    explicit TChartFileChildren(TComponent* component) : chart_(dynamic_cast<TCustomChart*>(component))
    {
        if (chart_) chart_->SetWritingChartFile(true);
    }
    ~TChartFileChildren()
    {
        if (chart_) chart_->SetWritingChartFile(false);
    }
    TChartFileChildren(const TChartFileChildren&) = delete;
    TChartFileChildren& operator=(const TChartFileChildren&) = delete;

private:
    TCustomChart* chart_;
};


// Auto-repaint off while a chart loads; on again and the chart repainted however the load ends.
class TLoadRepaint {
public:
    explicit TLoadRepaint(TCustomChart& chart) : chart_(chart) { chart_.SetAutoRepaint(false); }
    ~TLoadRepaint()
    {
        chart_.SetAutoRepaint(true);
        chart_.Invalidate();
    }
    TLoadRepaint(const TLoadRepaint&) = delete;
    TLoadRepaint& operator=(const TLoadRepaint&) = delete;

private:
    TCustomChart& chart_;
};

TUnitStarts chartFileStarts;

void readChartContents(TCustomChart& chart, TStream& stream, bool readData, const TChartReadErrorHook& hook);

}  // namespace

// ---- reader ----

TChartReader::TChartReader(TStream& stream, int bufSize, TChartReadErrorHook hook)
    : TReader(stream, bufSize), hook_(std::move(hook))
{
    // A chart that loaded is written in every form; the text form has no NaN or infinity.
    SetFiniteFloatsOnly(true);
}

// Without a hook the answer is true for every message; with one the hook decides.
bool TChartReader::Error(const String& message) { return hook_ ? hook_(message) : true; }

TComponent* TChartReader::FindReference(const String& name)
{
    // The full name is tried first. Failing that, only the part after the last dot is looked up
    // under the root: "Form1.Series1" is then searched as "Series1", so a reference written with
    // another owner's name can still resolve.
    if (TComponent* found = TReader::FindReference(name)) return found;
    const size_t dot = name.rfind('.');
    return dot == String::npos || !Root() ? nullptr : Root()->FindComponent(name.substr(dot + 1));
}

// Clearing error lets the load go on when an event names a method that is not found.
void IgnoreMissingMethod(TReader&, const String&, bool& error) { error = false; }

// ---- recognition and conversion ----

void WriteChartHeader(TStream& stream)
{
    // Written byte by byte, low byte first, so the layout does not depend on the machine's byte
    // order: signature in bytes 0 and 1, version in bytes 2 and 3.
    const Byte header[4] = {ChartFileSignature & 0xFF, ChartFileSignature >> 8, ChartFileVersion & 0xFF,
                            ChartFileVersion >> 8};
    stream.WriteBuffer(header, sizeof header);
}

void ReadChartHeader(TStream& stream, std::int32_t& header)
{
    Byte bytes[4];
    stream.ReadBuffer(bytes, sizeof bytes);
    // The top byte is widened to unsigned before the shift, because a value of 0x80 or more moved
    // up 24 bits does not fit a signed int. The stream is left just behind the header.
    header = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

bool IsBinaryChartStream(TStream& stream)
{
    // Only the signature is compared, not the version. A stream with fewer than two bytes left is
    // not binary.
    const String bytes = peekBytes(stream, 2);
    return bytes.size() == 2 && static_cast<Byte>(bytes[0]) == (ChartFileSignature & 0xFF) &&
           static_cast<Byte>(bytes[1]) == (ChartFileSignature >> 8);
}

bool IsChartStream(TStream& stream)
{
    if (IsBinaryChartStream(stream)) return true;
    // The text form begins with the word "object", so its first letter is enough. There must be
    // nothing before it, not even a blank; at the end of the stream the peek is empty and the
    // answer is false.
    const String first = peekBytes(stream, 1);
    return first == "O" || first == "o";
}

void ChartStreamToBinary(TStream& source, TStream& destination)
{
    checkChartStream(source);
    // Already binary: everything from the current position on is copied as it is, header included.
    if (IsBinaryChartStream(source)) {
        if (source.Remaining() > 0) destination.CopyFrom(source, source.Remaining());
        return;
    }
    WriteChartHeader(destination);
    ObjectTextToBinary(source, destination);
}

void ChartStreamToText(TStream& source, TStream& destination)
{
    checkChartStream(source);
    if (IsBinaryChartStream(source)) {
        std::int32_t header = 0;
        // The header belongs to the chart file and not to the component data, so it is stepped
        // over before the conversion.
        ReadChartHeader(source, header);
        ObjectBinaryToText(source, destination);
        return;
    }
    if (source.Remaining() > 0) destination.CopyFrom(source, source.Remaining());
}

// ---- writing ----

void WriteChartStream(TComponent* component, TStream& stream, bool includeData, bool asText)
{
    TMemoryStream binary;
    TStream& target = asText ? binary : stream;
    WriteChartHeader(target);
    {
        // The order of these locals matters: they are destroyed in reverse, so the writer goes
        // first, then the series marks, the children flag and last the name. The enclosing block
        // also ends the writer before the binary stream is rewound and converted.
        const TBlankName blankName(component);
        const TChartFileChildren children(component);
        std::vector<std::unique_ptr<TSeriesDataMarkGuard>> marks;
        if (auto* panel = dynamic_cast<TCustomAxisPanel*>(component))
            for (TChartSeries* series : panel->SeriesList())
                marks.push_back(std::make_unique<TSeriesDataMarkGuard>(
                    *series, includeData ? TChartSeries::dmForceData : TChartSeries::dmSkipData));
        TWriter writer(target, FilerBufferSize);
        // The file holds the chart's series, functions, tools and animations, read back under the
        // chart whoever owned them: references among them are written by bare name, so that the
        // file reads back whole on its own.
        TComponent* root = component->Owner() ? component->Owner() : component;
        // Collects the whole tree, since collect calls itself for the children of each child. The
        // list must be handed to the writer before anything is written, as it decides how
        // references are spelled.
        std::vector<const TComponent*> written;
        const std::function<void(TComponent*)> collect = [&](TComponent* child) {
            written.push_back(child);
            child->GetChildren(collect, root);
        };
        component->GetChildren(collect, root);
        writer.SetLocalComponents(std::move(written));
        // An owned component is written as a part of its owner, with the owner as root, so the
        // signature needs its own call. Without an owner the component is itself the root.
        if (component->Owner()) {
            writer.SetRoot(component->Owner());
            writer.WriteSignature();
            writer.WriteComponent(component);
        } else {
            writer.WriteRootComponent(component);
        }
    }
    if (asText) {
        binary.SetPosition(0);
        ChartStreamToText(binary, stream);
    }
}

void WriteChartXmlStream(TComponent* component, TStream& stream, bool includeData, bool xmlDeclaration)
{
    WriteChartStream(component, stream, includeData, true);
    // The conversion works in place on the text just written, so the stream must be readable and
    // seekable, and should be empty at the start.
    stream.SetPosition(0);
    ConvertFormTextToXml(stream, xmlDeclaration);
}

String AddChartFileExtension(const String& fileName)
{
    // "sales" gets a dot and the chart extension, "sales.txt" stays as it is. Reading and writing
    // both go through here, so the same short name finds the same file.
    return ExtractFileExt(fileName).empty() ? fileName + "." + ChartFileExtension : fileName;
}

void WriteChartFile(TCustomZebPanel* panel, const String& fileName, bool includeData, bool asText)
{
    WriteFileReplacing(AddChartFileExtension(fileName),
                       [&](TStream& stream) { WriteChartStream(panel, stream, includeData, asText); });
}

void WriteChartXmlFile(TComponent* component, const String& fileName, bool includeData, bool xmlDeclaration)
{
    WriteFileReplacing(AddChartFileExtension(fileName), [&](TStream& stream) {
        WriteChartXmlStream(component, stream, includeData, xmlDeclaration);
    });
}

// ---- reading ----

void ReadChartStream(TCustomChart* chart, TStream& stream, bool readData, const TChartReadErrorHook& hook)
{
    // These checks come before the chart is touched: a null chart, an empty stream or a wrong
    // format throws and leaves the present contents alone. A stream that has a size but stands at
    // its end fails the format check.
    if (!chart) throw ChartException(TxtInvalidChartInZebFile);
    if (stream.Size() == 0) throw ChartException(TxtEmptyZebFile);
    checkChartStream(stream);

    // Declared outside the try block so that it outlives the handler: the repaint comes after a
    // failed load has been emptied again.
    const TLoadRepaint repaint(*chart);
    chart->ResetContents();
    try {
        readChartContents(*chart, stream, readData, hook);
    } catch (...) {
        // What a broken stream left half read goes too: the chart stays emptied.
        chart->ResetContents();
        throw;
    }
}

namespace {

void readChartContents(TCustomChart& chartRef, TStream& stream, bool readData, const TChartReadErrorHook& hook)
{
    TCustomChart* chart = &chartRef;
    std::unique_ptr<TMemoryStream> converted;
    TStream* source = &stream;
    if (!IsBinaryChartStream(stream)) {
        // The converted copy carries the same header as a binary file, so the code below treats
        // both forms alike.
        converted = std::make_unique<TMemoryStream>();
        ChartStreamToBinary(stream, *converted);
        converted->SetPosition(0);
        source = converted.get();
    }
    std::int32_t header = 0;
    ReadChartHeader(*source, header);
    {
        TChartReader reader(*source, FilerBufferSize, hook);
        reader.SetOnFindMethod(IgnoreMissingMethod);
        // A chart file holds series, their functions and data sources, tools and animations
        // inside the chart; anything else (another chart, a control) is refused before it is
        // made, by the reader's own error as far as the reader goes.
        String refused;
        // A class the reader has not resolved is looked up in the registry; one that is still
        // unknown passes here and is left to the reader. The refused name is kept outside the
        // lambda because the exception may not reach the caller unchanged; the handler below then
        // throws the message anew.
        reader.SetOnFindComponentClass([&refused](TReader&, const String& className, TClass& cls) {
            const TMetaClass* found = cls ? cls : GetClass(className);
            if (!found || TCustomChart::IsChartFileChild(*found)) return;
            refused = className;
            throw ChartException(TxtWrongZebFileFormat + ": a chart can not hold a " + className);
        });
        const String name = chart->Name();
        try {
            reader.ReadRootComponent(chart);
        } catch (const std::exception&) {
            if (!refused.empty()) throw ChartException(TxtWrongZebFileFormat + ": a chart can not hold a " + refused);
            throw;
        }
        // Reading the root can change its name, so a chart that had one keeps it; an unnamed chart
        // takes what the file gives.
        if (!name.empty()) chart->SetName(name);
    }
    if (readData && source->Remaining() > 0) ReadChartSeriesData(*source, chart);
}

}  // namespace

void ReadChartStreamBasic(TCustomChart* chart, TStream& stream) { ReadChartStream(chart, stream); }

void ReadChartFile(TCustomChart* chart, const String& fileName, const TChartReadErrorHook& hook)
{
    TFileStream file(AddChartFileExtension(fileName), fmOpenRead | fmShareDenyWrite);
    ReadChartStream(chart, file, false, hook);
}

void ReadChartFileBasic(TCustomChart* chart, const String& fileName) { ReadChartFile(chart, fileName); }

void ReadChartSeriesData(TStream& stream, TCustomChart* chart)
{
    // The data blocks carry no series name here: they are matched by order alone, so the stream
    // must hold them in the order of the series list.
    for (TChartSeries* series : chart->SeriesList()) series->ReadDataBinary(stream);
}

// ---- unit ----

void StartChartFileUnit()
{
    if (chartFileStarts.First()) {
        RegisterClass(TChartChart::StaticClass());
        RegisterClass(TODBCChart::StaticClass());
    }
}

void StopChartFileUnit()
{
    // Undoes the registration in reverse order, and only when the last start is given back.
    if (chartFileStarts.Last()) {
        UnRegisterClass(TODBCChart::StaticClass());
        UnRegisterClass(TChartChart::StaticClass());
    }
}

TV_PUBLISHED(TChartChart) {}
TV_PUBLISHED(TODBCChart) {}
