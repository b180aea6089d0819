/*
 * Builds the 44 parameter records from one constant table with one row per parameter index; the
 * rows of the two dynamics slots come from a helper, so the slots differ only in their names.
 * DefineParameters walks the table in index order, picks the framework's define call by the row's
 * kind, and then sets the shape and the list texts. TimeRangeOfType and the two name lookups serve
 * the dynamics-type handler, which redefines a slot's attack and release with these same names
 * when its type changes.
 */
#include "core/ParameterTable.h"

#include "platform/iplug/IPlugBase.h"

namespace {

// Kind chooses the define call: Integer rows drop the step and cast their bounds to int, OnOff
// rows use only the default, and List rows take their entry count from maxValue + 1.
enum class Kind { Real, Integer, OnOff, List };

struct Row {
    const char* name;
    Kind kind;
    double minValue;
    double maxValue;
    double defaultValue; // for lists the default entry, for switches 0 or 1
    double step;         // real rows only
    const char* unit;
    double shape;
};

constexpr const char* kHz = "Hz";
constexpr const char* kDb = "dB";
constexpr const char* kMs = "ms";
constexpr const char* kNone = "";

// Rows of one dynamics slot, 8 parameters from its threshold on.
constexpr Row DynamicsRows(int slot, int k)
{
    const bool first = slot == 0;
    // k is the offset from the slot's threshold index and follows the ParamIndex order: threshold,
    // attack, release, ratio, on, type, input gain, output gain. Any k above 6 gives the
    // output-gain row.
    switch (k) {
    case 0: return {first ? "Dyn. 1 Thresh." : "Dyn. 2 Thresh.", Kind::Real, -60, 0, 0, 0.1, kDb, 2};
    // These starting attack and release ranges equal kVcaTimes, which matches the default type 0
    // (VCA).
    case 1: return {first ? "Dyn. 1 Attack" : "Dyn. 2 Attack", Kind::Real, 1, 30, 1, 0.1, kMs, 2};
    case 2: return {first ? "Dyn. 1 Release" : "Dyn. 2 Release", Kind::Real, 100, 4000, 100, 0.1, kMs, 2};
    case 3: return {first ? "Dyn. 1 Ratio" : "Dyn. 2 Ratio", Kind::Real, 1, 20, 1, 0.1, kNone, 2};
    case 4: return {first ? "Dyn. 1 On/Off" : "Dyn. 2 On/Off", Kind::OnOff, 0, 1, 1, 0.1, kNone, 1};
    case 5: return {first ? "Dyn. 1 Type" : "Dyn. 2 Type", Kind::List, 0, 3, 0, 0.1, kNone, 1};
    case 6: return {first ? "Dyn1 Input Gain" : "Dyn2 Input Gain", Kind::Real, -40, 15, 0, 0.1, kDb, 1};
    default: return {first ? "Dyn1 Output Gain" : "Dyn2 Output Gain", Kind::Real, -40, 15, 0, 0.1, kDb, 1};
    }
}

// DefineParameters reads kRows[i] for parameter index i, so the row order must match ParamIndex
// exactly: 18 equaliser rows, 8 rows per dynamics slot, then the 10 global rows.
constexpr Row kRows[ParamIndex::Count] = {
    {"Hi Pass Freq.", Kind::Real, 20, 200, 20, 0.1, kHz, 2},
    {"Low Pass Freq.", Kind::Integer, 2000, 20000, 20000, 1, kHz, 2},
    {"Hi Shelf Freq.", Kind::Integer, 1500, 15000, 1500, 1, kHz, 2},
    {"Hi Shelf Gain", Kind::Real, -15, 15, 0, 0.1, kDb, 1},
    {"Low Shelf Freq.", Kind::Real, 30, 200, 30, 0.1, kHz, 2},
    {"Low Shelf Gain", Kind::Real, -15, 15, 0, 0.1, kDb, 1},
    {"Low Mid Freq.", Kind::Integer, 100, 10000, 400, 1, kHz, 2},
    {"Low Mid Gain", Kind::Real, -15, 15, 0, 0.1, kDb, 1},
    {"Low Mid Q", Kind::Real, 0.5, 5, 0.5, 0.1, kNone, 1},
    {"Hi Mid Freq.", Kind::Integer, 100, 10000, 2000, 1, kHz, 2},
    {"Hi Mid Gain", Kind::Real, -15, 15, 0, 0.1, kDb, 1},
    {"Hi Mid Q", Kind::Real, 0.5, 5, 0.5, 0.1, kNone, 1},
    {"Filter Freq.", Kind::Integer, 100, 10000, 8000, 1, kHz, 2},
    {"Filter Gain", Kind::Real, -15, 15, 0, 0.1, kDb, 1},
    {"Filter Q", Kind::Real, 0.5, 5, 0.5, 0.1, kNone, 1},
    {"Eq On/Off", Kind::OnOff, 0, 1, 1, 0.1, kNone, 1},
    {"Eq Input Gain", Kind::Real, -40, 15, 0, 0.1, kDb, 1},
    {"Eq Output Gain", Kind::Real, -40, 15, 0, 0.1, kDb, 1},
    DynamicsRows(0, 0), DynamicsRows(0, 1), DynamicsRows(0, 2), DynamicsRows(0, 3),
    DynamicsRows(0, 4), DynamicsRows(0, 5), DynamicsRows(0, 6), DynamicsRows(0, 7),
    DynamicsRows(1, 0), DynamicsRows(1, 1), DynamicsRows(1, 2), DynamicsRows(1, 3),
    DynamicsRows(1, 4), DynamicsRows(1, 5), DynamicsRows(1, 6), DynamicsRows(1, 7),
    {"Routing", Kind::List, 0, 5, 0, 0.1, kNone, 1},
    {"Input Gain", Kind::Real, -60, 30, 0, 0.1, kDb, 1},
    {"Output Gain", Kind::Real, -60, 30, 0, 0.1, kDb, 1},
    {"Analogue Sat. On/Off", Kind::OnOff, 0, 1, 1, 0.1, kNone, 1},
    {"Analogue Hiss On/Off", Kind::OnOff, 0, 1, 1, 0.1, kNone, 1},
    {"Rev. Phase", Kind::OnOff, 0, 1, 0, 0.1, kNone, 1},
    {"Oversampling", Kind::OnOff, 0, 1, 0, 0.1, kNone, 1},
    {"Auto input Gain", Kind::OnOff, 0, 1, 0, 0.1, kNone, 1},
    {"Auto output Gain", Kind::OnOff, 0, 1, 0, 0.1, kNone, 1},
    {"Bypass", Kind::OnOff, 0, 1, 0, 0.1, kNone, 1},
};

// The fields are attack min, max and step, then release min, max and step. For example, FET attack
// runs from 0.02 to 0.8 ms in 0.01 ms steps.
constexpr DynamicsTimeRange kVcaTimes{1, 30, 0.1, 100, 4000, 0.1};
constexpr DynamicsTimeRange kFetTimes{0.02, 0.8, 0.01, 50, 1200, 0.1};
constexpr DynamicsTimeRange kExpanderTimes{1, 30, 0.1, 50, 1000, 0.1};

// Display texts of the dynamics types and the routing orders, in value order.
constexpr const char* kDynamicsTypeTexts[4] = {"VCA", "FET", "OPTO", "Expander"};
constexpr const char* kRoutingTexts[6] = {
    "Dyn1 -> Eq -> Dyn2", "Dyn2 -> Eq -> Dyn1", "Eq -> Dyn1 -> Dyn2",
    "Eq -> Dyn2 -> Dyn1", "Dyn1 -> Dyn2 -> Eq", "Dyn2 -> Dyn1 -> Eq",
};

} // namespace

void DefineParameters(IPlugBase& plug)
{
    for (int i = 0; i < ParamIndex::Count; ++i) {
        const Row& row = kRows[i];
        IParam* param = plug.GetParam(i);
        switch (row.kind) {
        case Kind::Real:
            param->DefineReal(row.name, row.defaultValue, row.minValue, row.maxValue, row.step, row.unit);
            break;
        case Kind::Integer:
            param->DefineInteger(row.name, static_cast<int>(row.defaultValue), static_cast<int>(row.minValue),
                                 static_cast<int>(row.maxValue), row.unit);
            break;
        case Kind::OnOff:
            // A nonzero default starts the switch on; here that holds for the Eq, dynamics,
            // saturation and hiss switches.
            param->DefineOnOff(row.name, row.defaultValue != 0.0, row.unit);
            break;
        case Kind::List:
            // The entry count is maxValue + 1: Routing's 5 gives 6 entries and a type's 3 gives 4.
            param->DefineList(row.name, static_cast<int>(row.defaultValue), static_cast<int>(row.maxValue) + 1,
                              row.unit);
            break;
        }
        // The rows of shape 2 are the frequency rows other than the Q and gain rows, plus each
        // slot's threshold, attack, release and ratio. All other rows keep the framework's shape.
        if (row.shape != 1.0)
            param->SetShape(row.shape);
        if (i == ParamIndex::Dyn1Type || i == ParamIndex::Dyn2Type) {
            for (int v = 0; v < 4; ++v)
                param->SetDisplayText(v, kDynamicsTypeTexts[v]);
        } else if (i == ParamIndex::Routing) {
            for (int v = 0; v < 6; ++v)
                param->SetDisplayText(v, kRoutingTexts[v]);
        }
    }
}

const DynamicsTimeRange* TimeRangeOfType(int dynamicsType)
{
    // A value outside 0..3 falls to the default branch, as OPTO does, so the caller keeps the
    // current ranges.
    switch (static_cast<DynamicsType>(dynamicsType)) {
    case DynamicsType::Vca: return &kVcaTimes;
    case DynamicsType::Fet: return &kFetTimes;
    case DynamicsType::Expander: return &kExpanderTimes;
    default: return nullptr;
    }
}

// For example, slot 1 reads row Dyn1Attack + 8 = Dyn2Attack, which gives "Dyn. 2 Attack".
const char* AttackParamName(int slot) { return kRows[DynamicsParam(ParamIndex::Dyn1Attack, slot)].name; }

const char* ReleaseParamName(int slot) { return kRows[DynamicsParam(ParamIndex::Dyn1Release, slot)].name; }
