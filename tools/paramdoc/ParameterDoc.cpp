/*
 * Builds the Markdown parameter reference from a plug-in's parameter records and the per-type
 * attack and release ranges, and finds or replaces the text between the two marker lines of a
 * document. ParameterReference walks every parameter index and then the display texts of the first
 * dynamics slot's type parameter. FindBlock is the one place that locates the marked span, so
 * MarkedBlock and ReplaceMarkedBlock always agree on what the block is. All numbers pass through
 * Number, so the tables print the same value the same way.
 */
#include "tools/paramdoc/ParameterDoc.h"

#include "core/ParameterTable.h"
#include "platform/iplug/IPlugBase.h"

#include <sstream>

namespace tdl::paramdoc {

namespace {

// Default float notation at precision 10 prints 0.1 as "0.1" and 1000 as "1000", but 1/3 as
// "0.3333333333". -0.0 compares equal to 0.0, so the ternary turns it into +0.0.
std::string Number(double value)
{
    std::ostringstream text;
    text.precision(10);
    text << (value == 0.0 ? 0.0 : value); // no "-0"
    return text.str();
}

const char* KindName(IParam::Kind kind)
{
    switch (kind) {
    case IParam::Kind::OnOff: return "switch";
    case IParam::Kind::List: return "list";
    case IParam::Kind::Integer: return "integer";
    case IParam::Kind::Real: return "real";
    // Any kind not listed, including one added later to IParam::Kind, prints as "none" rather than
    // leaving the cell empty.
    default: return "none";
    }
}

// "0 "VCA", 1 "FET", …" for lists and switches; empty for numbers.
std::string ValueTexts(const IParam& param)
{
    std::string texts;
    for (int i = 0; i < param.DisplayTextCount(); ++i) {
        const auto& [value, text] = param.DisplayTextAt(i);
        // Values go through Number, so a list entry stored as 1.0 prints as "1".
        texts += (i == 0 ? "" : ", ") + Number(value) + " \"" + text + "\"";
    }
    return texts;
}

std::string Range(double minValue, double maxValue, double step)
{
    return Number(minValue) + " to " + Number(maxValue) + ", step " + Number(step);
}

// The ranges a type gives its slot's attack and release; OPTO has none of its own.
std::string TimeRow(const std::string& typeName, const DynamicsTimeRange* range)
{
    // A null range means the type defines no times of its own, so the row says it keeps the
    // previous type's range.
    if (range == nullptr)
        return "| " + typeName + " | keeps the previous type's range | keeps the previous type's range |\n";
    return "| " + typeName + " | " + Range(range->attackMin, range->attackMax, range->attackStep)
        + " | " + Range(range->releaseMin, range->releaseMax, range->releaseStep) + " |\n";
}

} // namespace

std::string ParameterReference(const IPlugBase& plug)
{
    std::ostringstream out;
    out << "| # | name | kind | min | max | default | step | unit | values |\n"
        << "|---|---|---|---|---|---|---|---|---|\n";
    for (int i = 0; i < plug.NParams(); ++i) {
        const IParam& param = *plug.GetParam(i);
        // The default column shows the default's display text, not its number; an empty unit
        // prints as a dash so the cell is never blank.
        out << "| " << i << " | " << param.Name() << " | " << KindName(param.GetKind()) << " | "
            << Number(param.Min()) << " | " << Number(param.Max()) << " | " << param.DisplayTextOf(param.Default())
            << " | " << Number(param.Step()) << " | " << (param.Unit().empty() ? "–" : param.Unit()) << " | "
            << ValueTexts(param) << " |\n";
    }
    out << "\nAttack and release ranges (ms) by dynamics type; the default is the minimum:\n\n"
        << "| type | attack | release |\n"
        << "|---|---|---|\n";
    // The type names come from the first slot's type parameter. Each entry's value is cast to int
    // and passed to TimeRangeOfType.
    const IParam& type = *plug.GetParam(ParamIndex::Dyn1Type);
    for (int i = 0; i < type.DisplayTextCount(); ++i) {
        const auto& [value, name] = type.DisplayTextAt(i);
        out << TimeRow(name, TimeRangeOfType(static_cast<int>(value)));
    }
    return out.str();
}

namespace {

struct BlockSpan {
    std::size_t begin; // first character after the begin marker's line
    std::size_t end; // first character of the end marker
};

// Only the first begin marker counts. The end marker is searched from the begin line's newline
// onward, so an end marker earlier in the text, or on the begin marker's own line, is not matched.
// In "a\n" followed by the 30-character begin marker and a newline, the marker starts at 2 and its
// newline is at 32, so the block begins at 33.
std::optional<BlockSpan> FindBlock(const std::string& document)
{
    const std::size_t marker = document.find(kBeginMarker);
    if (marker == std::string::npos)
        return std::nullopt;
    const std::size_t lineEnd = document.find('\n', marker);
    // A begin marker on the last line with no newline after it gives no block.
    if (lineEnd == std::string::npos)
        return std::nullopt;
    const std::size_t end = document.find(kEndMarker, lineEnd);
    if (end == std::string::npos)
        return std::nullopt;
    return BlockSpan { lineEnd + 1, end };
}

} // namespace

std::optional<std::string> MarkedBlock(const std::string& document)
{
    const auto span = FindBlock(document);
    if (!span)
        return std::nullopt;
    // When the end marker directly follows the begin line, begin equals end and the block is
    // empty.
    return document.substr(span->begin, span->end - span->begin);
}

std::optional<std::string> ReplaceMarkedBlock(const std::string& document, const std::string& block)
{
    const auto span = FindBlock(document);
    if (!span)
        return std::nullopt;
    // The begin marker's line and everything from the end marker on are kept. A block that ends
    // with a newline, as ParameterReference's does, leaves the end marker on its own line.
    return document.substr(0, span->begin) + block + document.substr(span->end);
}

} // namespace tdl::paramdoc
