/*
 * Writes readable listings to a stream: the factory information with each class, the component's
 * buses, and a padded parameter table. Each VST3 call's result is checked. A failing call prints
 * its ResultText in place of that entry, and the listing goes on.
 */
#include "tools/host/Report.h"

#include "platform/vst3/TextFields.h"
#include "tools/host/HostError.h"
#include "tools/host/InterfacePtr.h"
#include "tools/host/ParameterText.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <string_view>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// This caps each class and bus loop, so a very large reported count lists at most this many
// entries. The class header still prints the full count.
constexpr int32 kMaxListed = 4096;

std::string Hex(std::uint32_t value)
{
    std::ostringstream text;
    // Prints uppercase without leading zeros: 255 gives "0xFF".
    text << "0x" << std::hex << std::uppercase << value;
    return text.str();
}

// An empty unit shows as a dash, so that the columns stay readable.
std::string UnitText(const ParameterRow& row)
{
    return row.units.empty() ? "-" : row.units;
}

void Field(std::ostream& out, const char* label, const std::string& value)
{
    // The six-space indent places fields under the "  [i]" class line. Labels are left-aligned in
    // 15 columns, so the values line up.
    out << "      " << std::left << std::setw(15) << label << value << '\n';
}

} // namespace

void PrintFactory(std::ostream& out, IPluginFactory* factory)
{
    PFactoryInfo info {};
    const tresult described = factory->getFactoryInfo(&info);
    out << "Factory\n";
    // On failure, none of the zeroed info fields are printed.
    if (described == kResultOk) {
        out << "  vendor: " << FieldToString(info.vendor) << '\n'
            << "  url:    " << FieldToString(info.url) << '\n'
            << "  email:  " << FieldToString(info.email) << '\n'
            << "  flags:  " << Hex(static_cast<std::uint32_t>(info.flags))
            << ((info.flags & PFactoryInfo::kUnicode) != 0 ? " (Unicode)" : "") << '\n';
    } else {
        out << "  getFactoryInfo failed: " << ResultText(described) << '\n';
    }

    // These are null when the factory lacks the newer interface. The loop tests them before each
    // use.
    const auto factory2 = QueryInterface<IPluginFactory2>(factory);
    const auto factory3 = QueryInterface<IPluginFactory3>(factory);
    const int32 count = factory->countClasses();
    out << "Classes (" << count << ")\n";
    // A zero or negative count lists no classes.
    for (int32 i = 0; i < std::min(count, kMaxListed); ++i) {
        PClassInfo plain {};
        const tresult result = factory->getClassInfo(i, &plain);
        if (result != kResultOk) {
            out << "  [" << i << "] getClassInfo failed: " << ResultText(result) << '\n';
            continue;
        }
        out << "  [" << i << "] " << FieldToString(plain.category) << ": " << FieldToString(plain.name)
            << '\n';
        Field(out, "cid", TuidToHex(plain.cid));
        Field(out, "cardinality", Hex(static_cast<std::uint32_t>(plain.cardinality)));
        PClassInfo2 extended {};
        // Extended fields appear only when the interface exists and the call succeeds. Otherwise
        // they are silently absent.
        if (factory2 && factory2->getClassInfo2(i, &extended) == kResultOk) {
            Field(out, "class flags", Hex(extended.classFlags));
            Field(out, "subcategories", FieldToString(extended.subCategories));
            Field(out, "vendor", FieldToString(extended.vendor));
            Field(out, "version", FieldToString(extended.version));
            Field(out, "sdk version", FieldToString(extended.sdkVersion));
        }
        PClassInfoW unicode {};
        if (factory3 && factory3->getClassInfoUnicode(i, &unicode) == kResultOk)
            Field(out, "unicode name", Utf16FieldToUtf8(unicode.name));
    }
}

void PrintBuses(std::ostream& out, const PluginInstance& plugin)
{
    IComponent* component = plugin.Component();
    out << "Buses\n";
    // Four lists result: audio inputs, audio outputs, event inputs, event outputs.
    for (MediaType type : { kAudio, kEvent }) {
        for (BusDirection dir : { kInput, kOutput }) {
            const int32 count = component->getBusCount(type, dir);
            for (int32 i = 0; i < std::min(count, kMaxListed); ++i) {
                BusInfo info {};
                // The prefix is written before getBusInfo, so a failure line still names the bus.
                out << "  " << (type == kAudio ? "audio" : "event") << ' '
                    << (dir == kInput ? "input" : "output") << ' ' << i << ": ";
                const tresult result = component->getBusInfo(type, dir, i, info);
                if (result != kResultOk) {
                    out << "getBusInfo failed: " << ResultText(result) << '\n';
                    continue;
                }
                // Every bus type other than kMain prints as "aux".
                out << '"' << Utf16FieldToUtf8(info.name) << "\", "
                    << (info.busType == kMain ? "main" : "aux") << ", " << info.channelCount << " channel"
                    << (info.channelCount == 1 ? "" : "s")
                    << ((info.flags & BusInfo::kDefaultActive) != 0 ? ", active by default" : "") << '\n';
            }
        }
    }
}

void PrintParameters(std::ostream& out, const std::vector<ParameterRow>& rows)
{
    out << "Parameters (" << rows.size() << ")\n";
    // An empty list prints only the "(0)" header, with no column headings.
    if (rows.empty())
        return;
    // A column is as wide as its longest text, heading included, plus two spaces of gap. For
    // example, titles "Gain" and "Output level" make the title column 14 wide.
    const auto width = [&](const char* heading, auto field) {
        std::size_t w = std::string_view(heading).size();
        for (const ParameterRow& row : rows)
            w = std::max(w, field(row).size());
        return static_cast<int>(w) + 2;
    };
    const int idWidth = width("id", [](const ParameterRow& r) { return std::to_string(r.id); });
    const int titleWidth = width("title", [](const ParameterRow& r) { return r.title; });
    const int unitWidth = width("unit", [](const ParameterRow& r) { return UnitText(r); });
    const int minWidth = width("min", [](const ParameterRow& r) { return PlainText(r.minPlain); });
    const int maxWidth = width("max", [](const ParameterRow& r) { return PlainText(r.maxPlain); });
    const int defaultWidth = width("default", [](const ParameterRow& r) { return r.defaultDisplay; });
    const int valueWidth = width("value", [](const ParameterRow& r) { return r.display; });
    // The value-texts column comes last and is not padded.
    out << "  " << std::left << std::setw(idWidth) << "id" << std::setw(titleWidth) << "title" << std::setw(unitWidth)
        << "unit" << std::setw(minWidth) << "min" << std::setw(maxWidth) << "max" << std::setw(defaultWidth)
        << "default" << std::setw(valueWidth) << "value"
        << "value texts\n";
    for (const ParameterRow& row : rows) {
        std::ostringstream line;
        line << "  " << std::left << std::setw(idWidth) << row.id << std::setw(titleWidth) << row.title
             << std::setw(unitWidth) << UnitText(row) << std::setw(minWidth) << PlainText(row.minPlain)
             << std::setw(maxWidth) << PlainText(row.maxPlain) << std::setw(defaultWidth) << row.defaultDisplay
             << std::setw(valueWidth) << row.display;
        // A list's step texts are joined with " | ".
        for (std::size_t k = 0; k < row.valueTexts.size(); ++k)
            line << (k == 0 ? "" : " | ") << row.valueTexts[k];
        std::string text = line.str();
        // This trims the padding that trails rows with no value texts. The id column is never
        // blank, so a non-space character always exists.
        text.erase(text.find_last_not_of(' ') + 1);
        out << text << '\n';
    }
}

} // namespace tdl::host
