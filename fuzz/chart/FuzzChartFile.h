#pragma once
// One fuzz input through the chart file loader: loaded as a chart file (binary or text form, as
// the loader tells them apart, with the series data that may follow) into a chart of the
// program's classes, and turned into XML as component text would be. A refused file is the
// expected answer (an exception of the project's) and leaves the chart as it was or emptied, never
// half read; anything else is a finding, and so is a chart that loaded but does not write itself
// in all three forms, read its binary and text forms back to the same text, or give well-formed
// XML, and XML of any text whose elements are not well-formed. The charts are made once and
// reused, and emptied again when an input is done: an input that left more blocks allocated than
// it freed (a chart holding more than the last input's) was run a second time by libFuzzer to look
// for a leak, a fifth of each run. The chart units must be started.
#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdint>

#include "chart/core/Chart.h"
#include "chart/core/FormTextToXml.h"
#include "chart/io/ChartFile.h"
#include "fuzz/Finding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Streams.h"

namespace tv_fuzz {

namespace chart_file {

inline void expectWellFormed(const char* what, const String& xml)
{
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) reader.readNext();
    if (reader.hasError()) Finding(what, reader.errorString().toUtf8().constData());
}

// Series made while reading draw sample values (a new gauge's value) or show the time (clocks);
// every read starts the generator alike and sees one fixed time, so that two reads of one input
// compare equal.
inline constexpr std::uint32_t sampleSeed = 20261211;

inline void fixSampleSources()
{
    RandSeed = sampleSeed;
    SetNowClock([] { return TDateTime(46367.5); });
}

// The binary form: the text and XML forms are converted from it as the writers do, so that each
// check writes the chart's components once.
inline String written(TCustomChart& chart)
{
    TStringStream out;
    WriteChartStream(&chart, out, true, false);
    return out.DataString();
}

inline String convertedToText(const String& binary)
{
    TStringStream in(binary), out;
    ChartStreamToText(in, out);
    return out.DataString();
}

inline String convertedToXml(const String& text)
{
    TStringStream stream(text);
    ConvertFormTextToXml(stream, true);
    return stream.DataString();
}

// The chart's binary form after loading bytes into it (emptying what it held).
inline String reloaded(TCustomChart& chart, const String& bytes, const char* form)
{
    try {
        TStringStream in(bytes);
        fixSampleSources();
        ReadChartStream(&chart, in, true);
        return written(chart);
    } catch (const std::exception& e) {
        Finding(form, e.what());
    }
}

// The chart the inputs load into and the one their written forms are read back into.
inline TCustomChart& loadedChart()
{
    static TChart chart(nullptr);
    return chart;
}

inline TCustomChart& reloadedChart()
{
    static TChart chart(nullptr);
    return chart;
}

}  // namespace chart_file

// Returns whether the input loaded.
inline bool FuzzChartFile(const std::uint8_t* data, std::size_t size)
{
    using namespace chart_file;
    const String input(reinterpret_cast<const char*>(data), size);
    TCustomChart& chart = loadedChart();
    bool loaded = false;
    try {
        TStringStream in(input);
        fixSampleSources();
        ReadChartStream(&chart, in, true);
        loaded = true;
    } catch (const Exception&) {
        // The chart was empty: a refused file leaves it so.
        if (chart.ComponentCount() != 0) Finding("refused file", "left the chart half read");
    } catch (const std::exception& e) {
        Finding("load", e.what());
    }
    if (loaded) {
        String text, binary, xml;
        try {
            binary = written(chart);
            text = convertedToText(binary);
            xml = convertedToXml(text);
        } catch (const Exception&) {
            // a value the text form can not hold (an infinity) is refused when written
        } catch (const std::exception& e) {
            Finding("write", e.what());
        }
        if (!text.empty()) {
            if (reloaded(reloadedChart(), binary, "reload binary") != binary) Finding("binary form", "reads back otherwise");
            // Compared as text: a number the text form shows alike may come back a bit apart.
            if (convertedToText(reloaded(reloadedChart(), text, "reload text")) != text)
                Finding("text form", "reads back otherwise");
            expectWellFormed("XML form", xml);
            reloadedChart().ResetContents();
        }
        chart.ResetContents();
    }
    try {
        // Text that is no chart may give several top-level elements, but each well-formed.
        TStringStream stream(input);
        ConvertFormTextToXml(stream, true);
        String xml = stream.DataString();
        const auto body = xml.find('\n') + 1;
        xml.insert(body, "<any>");
        expectWellFormed("XML of any text", xml + "</any>");
    } catch (const std::exception& e) {
        Finding("XML of any text", e.what());
    }
    return loaded;
}

}  // namespace tv_fuzz
