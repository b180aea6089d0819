#include "tools/host/Report.h"

#include "platform/vst3/TextFields.h"
#include "tools/host/HostError.h"
#include "tools/host/InterfacePtr.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace tdl::host {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kMaxListed = 4096;

std::string Hex(std::uint32_t value)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << value;
    return text.str();
}

std::string Fixed4(double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(4) << value;
    return text.str();
}

void Field(std::ostream& out, const char* label, const std::string& value)
{
    out << "      " << std::left << std::setw(15) << label << value << '\n';
}

} // namespace

void PrintFactory(std::ostream& out, IPluginFactory* factory)
{
    PFactoryInfo info {};
    const tresult described = factory->getFactoryInfo(&info);
    out << "Factory\n";
    if (described == kResultOk) {
        out << "  vendor: " << FieldToString(info.vendor) << '\n'
            << "  url:    " << FieldToString(info.url) << '\n'
            << "  email:  " << FieldToString(info.email) << '\n'
            << "  flags:  " << Hex(static_cast<std::uint32_t>(info.flags))
            << ((info.flags & PFactoryInfo::kUnicode) != 0 ? " (Unicode)" : "") << '\n';
    } else {
        out << "  getFactoryInfo failed: " << ResultText(described) << '\n';
    }

    const auto factory2 = QueryInterface<IPluginFactory2>(factory);
    const auto factory3 = QueryInterface<IPluginFactory3>(factory);
    const int32 count = factory->countClasses();
    out << "Classes (" << count << ")\n";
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
    for (MediaType type : { kAudio, kEvent }) {
        for (BusDirection dir : { kInput, kOutput }) {
            const int32 count = component->getBusCount(type, dir);
            for (int32 i = 0; i < std::min(count, kMaxListed); ++i) {
                BusInfo info {};
                out << "  " << (type == kAudio ? "audio" : "event") << ' '
                    << (dir == kInput ? "input" : "output") << ' ' << i << ": ";
                const tresult result = component->getBusInfo(type, dir, i, info);
                if (result != kResultOk) {
                    out << "getBusInfo failed: " << ResultText(result) << '\n';
                    continue;
                }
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
    if (rows.empty())
        return;
    std::size_t titleWidth = 5;
    for (const ParameterRow& row : rows)
        titleWidth = std::max(titleWidth, row.title.size());
    out << "  " << std::left << std::setw(11) << "id" << std::setw(static_cast<int>(titleWidth) + 2)
        << "title" << std::setw(8) << "units" << std::setw(7) << "steps" << std::setw(10) << "default"
        << std::setw(10) << "value"
        << "display\n";
    for (const ParameterRow& row : rows) {
        out << "  " << std::left << std::setw(11) << row.id << std::setw(static_cast<int>(titleWidth) + 2)
            << row.title << std::setw(8) << row.units << std::setw(7) << row.stepCount << std::setw(10)
            << Fixed4(row.defaultNormalized) << std::setw(10) << Fixed4(row.normalized) << row.display
            << '\n';
    }
}

} // namespace tdl::host
