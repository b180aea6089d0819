/*
 * Implements the recording host double: every callback builds one "Call(args)" text line, and
 * Record logs it, then throws, returns a chosen failure or succeeds. Handed-out objects live in a
 * deque and are turned back from AAX_HostObject by Of, named by New with a per-prefix counter (C1,
 * E1, K1, P1). Component callbacks fill the component record inside its object. AddComponent
 * copies that record into components, and AddProcessProc copies the named property map into it, so
 * later changes to either object are not seen in the copies.
 */
#include "RecordingHost.h"

#include <cstdio>
#include <stdexcept>

namespace aax_test {

// Eleven characters plus the terminator fit the buffer; 65538 prints as 0x00010002.
std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

namespace {

// A null pointer prints as bare null, so it is told apart from any quoted text.
std::string Quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

} // namespace

AAX_Result RecordingHost::Record(const std::string& call, const std::string& args, bool* fails)
{
    const std::string line = call + "(" + args + ")";
    // The line is logged before any throw or failure, so those calls still appear in the log.
    log.push_back(line);
    // throwOn is checked first, so a line that also matches a failure key throws.
    if (!throwOn.empty() && line.starts_with(throwOn))
        throw std::runtime_error("host failure in " + line);
    // Keys are tried in the map's sorted order, so of "AddName" and "AddName(E1" the shorter key's
    // result wins.
    for (const auto& [key, result] : failures) {
        if (line.starts_with(key)) {
            if (fails)
                *fails = true;
            return result;
        }
    }
    return AAX_SUCCESS;
}

AAX_HostObject RecordingHost::New(const std::string& call, const std::string& line, const std::string& prefix)
{
    bool fails = false;
    Record(call, line, &fails);
    // A failing New makes no object and does not advance the counter, so the next success still
    // gets the next number.
    if (fails)
        return nullptr;
    objects_.push_back(Object{prefix + std::to_string(++counts_[prefix]), {}, {}});
    log.back() += " -> " + objects_.back().name;
    // Deque growth at the back keeps earlier elements in place, so pointers already handed out
    // stay valid.
    return &objects_.back();
}

AAX_HostObject AAX_CALLBACK RecordingHost::NewCollection() { return New("NewCollection", "", "C"); }

AAX_HostObject AAX_CALLBACK RecordingHost::NewEffectDescriptor(AAX_HostObject collection)
{
    return New("NewEffectDescriptor", NameOf(collection), "E");
}

AAX_Result AAX_CALLBACK RecordingHost::AddEffect(AAX_HostObject collection, const char* effectId, AAX_HostObject effect)
{
    return Record("AddEffect", NameOf(collection) + ", " + Quoted(effectId) + ", " + NameOf(effect));
}

AAX_Result AAX_CALLBACK RecordingHost::AddPackageName(AAX_HostObject collection, const char* name)
{
    return Record("AddPackageName", NameOf(collection) + ", " + Quoted(name));
}

AAX_Result AAX_CALLBACK RecordingHost::AddManufacturerName(AAX_HostObject collection, const char* name)
{
    return Record("AddManufacturerName", NameOf(collection) + ", " + Quoted(name));
}

AAX_Result AAX_CALLBACK RecordingHost::SetPackageVersion(AAX_HostObject collection, std::uint32_t version)
{
    return Record("SetPackageVersion", NameOf(collection) + ", " + Hex(version));
}

AAX_Result AAX_CALLBACK RecordingHost::AddName(AAX_HostObject effect, const char* name)
{
    return Record("AddName", NameOf(effect) + ", " + Quoted(name));
}

AAX_Result AAX_CALLBACK RecordingHost::AddCategory(AAX_HostObject effect, std::uint32_t category)
{
    return Record("AddCategory", NameOf(effect) + ", " + std::to_string(category));
}

AAX_Result AAX_CALLBACK RecordingHost::AddProcPtr(AAX_HostObject effect, AAX_CreateObjectProc creator,
                                                  AAX_ProcPtrID id)
{
    // Stored before Record, so the creator is kept even when this call is made to fail; a repeated
    // id replaces the earlier one.
    creators[id] = creator;
    return Record("AddProcPtr", NameOf(effect) + ", " + (creator ? "creator" : "null") + ", " + std::to_string(id));
}

AAX_HostObject AAX_CALLBACK RecordingHost::NewComponentDescriptor(AAX_HostObject effect)
{
    AAX_HostObject component = New("NewComponentDescriptor", NameOf(effect), "K");
    // Lets entries in components be matched with the K names in the log.
    if (component)
        Of(component).component.name = Of(component).name;
    return component;
}

AAX_Result AAX_CALLBACK RecordingHost::AddComponent(AAX_HostObject effect, AAX_HostObject component)
{
    const AAX_Result result = Record("AddComponent", NameOf(effect) + ", " + NameOf(component));
    // Copied whatever the result, as the component stands at this call.
    if (component)
        components.push_back(Of(component).component);
    return result;
}

AAX_Result AAX_CALLBACK RecordingHost::AddAudioIn(AAX_HostObject component, AAX_CFieldIndex field)
{
    // Each field goes into fields before the call is recorded, so a failing call still shapes the
    // context.
    Of(component).component.fields.push_back(field);
    Of(component).component.audioInField = field;
    return Record("AddAudioIn", NameOf(component) + ", " + std::to_string(field));
}

AAX_Result AAX_CALLBACK RecordingHost::AddAudioOut(AAX_HostObject component, AAX_CFieldIndex field)
{
    Of(component).component.fields.push_back(field);
    Of(component).component.audioOutField = field;
    return Record("AddAudioOut", NameOf(component) + ", " + std::to_string(field));
}

AAX_Result AAX_CALLBACK RecordingHost::AddAudioBufferLength(AAX_HostObject component, AAX_CFieldIndex field)
{
    Of(component).component.fields.push_back(field);
    Of(component).component.bufferLengthField = field;
    return Record("AddAudioBufferLength", NameOf(component) + ", " + std::to_string(field));
}

AAX_Result AAX_CALLBACK RecordingHost::AddNode(AAX_HostObject component, AAX_CFieldIndex field, AAX_NodeKind kind,
                                               const char* name, std::uint32_t channelMask)
{
    Of(component).component.fields.push_back(field);
    // Only a transport node is remembered by role; other node kinds just occupy their field index.
    if (kind == AAX_NODE_TRANSPORT)
        Of(component).component.transportField = field;
    return Record("AddNode", NameOf(component) + ", " + std::to_string(field) + ", " + std::to_string(kind) + ", "
                                 + Quoted(name) + ", " + Hex(channelMask));
}

AAX_Result AAX_CALLBACK RecordingHost::AddMeters(AAX_HostObject component, AAX_CFieldIndex field,
                                                 const AAX_CTypeID* meterIds, std::uint32_t meterCount)
{
    Of(component).component.fields.push_back(field);
    std::string ids;
    // A null id array logs no ids.
    for (std::uint32_t i = 0; meterIds != nullptr && i < meterCount; ++i)
        ids += " " + Hex(meterIds[i]);
    return Record("AddMeters", NameOf(component) + ", " + std::to_string(field) + "," + ids);
}

AAX_Result AAX_CALLBACK RecordingHost::AddPrivateData(AAX_HostObject component, AAX_CFieldIndex field,
                                                      std::int32_t sizeBytes)
{
    Of(component).component.fields.push_back(field);
    // A repeated field replaces its size here but is appended to fields again.
    Of(component).component.privateData[field] = sizeBytes;
    return Record("AddPrivateData",
                  NameOf(component) + ", " + std::to_string(field) + ", " + std::to_string(sizeBytes));
}

AAX_HostObject AAX_CALLBACK RecordingHost::NewPropertyMap(AAX_HostObject component)
{
    return New("NewPropertyMap", NameOf(component), "P");
}

AAX_Result AAX_CALLBACK RecordingHost::AddProcessProc(AAX_HostObject component, AAX_ProcessProc proc,
                                                      AAX_HostObject propertyMap)
{
    Component& c = Of(component).component;
    c.processProc = proc;
    // Without a map the component keeps an empty property set.
    if (propertyMap)
        c.properties = Of(propertyMap).properties;
    return Record("AddProcessProc",
                  NameOf(component) + ", " + (proc ? "proc" : "null") + ", " + NameOf(propertyMap));
}

AAX_Result AAX_CALLBACK RecordingHost::AddProperty(AAX_HostObject propertyMap, AAX_CPropertyID id,
                                                   AAX_CPropertyValue value)
{
    // The logged value is its low 32 bits through the unsigned cast.
    Of(propertyMap).properties[id] = value;
    return Record("AddProperty", NameOf(propertyMap) + ", " + std::to_string(id) + ", "
                                     + Hex(static_cast<std::uint32_t>(value)));
}

} // namespace aax_test
