// A recording host double: the host's side of an AAX description. It hands out objects of
// its own, records every call with its arguments as one line of text in call order, keeps
// what an instance needs later (create callbacks, each component's process procedure and
// context fields), and answers chosen calls with chosen results.
#pragma once

#include "platform/aax/AAX_IDescriptionHost.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace aax_test {

class RecordingHost final : public AAX_IDescriptionHost {
public:
    // What the host learnt of one component.
    struct Component {
        std::string name;                       // "K1", "K2", ...
        std::map<AAX_CFieldIndex, std::int32_t> privateData; // field -> bytes
        std::vector<AAX_CFieldIndex> fields;    // every field index, in the order described
        AAX_CFieldIndex audioInField = -1, audioOutField = -1, bufferLengthField = -1, transportField = -1;
        AAX_ProcessProc processProc = nullptr;
        std::map<AAX_CPropertyID, AAX_CPropertyValue> properties; // of the registered map
    };

    // A call whose log line starts with a key here returns the key's result (a "New..." call
    // returns null): "AddName" fails every name, "AddProperty(P1, 151," one property.
    std::map<std::string, AAX_Result> failures;
    // A call whose log line starts with this throws (as a broken host might), to show that
    // nothing escapes the plug-in.
    std::string throwOn;

    std::vector<std::string> log;
    std::map<AAX_ProcPtrID, AAX_CreateObjectProc> creators;
    std::vector<Component> components; // in the order they were added to the effect

    // The object the host gave for the collection (the plug-in definition).
    AAX_HostObject Collection() { return objects_.empty() ? nullptr : &objects_.front(); }

    AAX_HostObject AAX_CALLBACK NewCollection() override;
    AAX_HostObject AAX_CALLBACK NewEffectDescriptor(AAX_HostObject collection) override;
    AAX_Result AAX_CALLBACK AddEffect(AAX_HostObject collection, const char* effectId, AAX_HostObject effect) override;
    AAX_Result AAX_CALLBACK AddPackageName(AAX_HostObject collection, const char* name) override;
    AAX_Result AAX_CALLBACK AddManufacturerName(AAX_HostObject collection, const char* name) override;
    AAX_Result AAX_CALLBACK SetPackageVersion(AAX_HostObject collection, std::uint32_t version) override;
    AAX_Result AAX_CALLBACK AddName(AAX_HostObject effect, const char* name) override;
    AAX_Result AAX_CALLBACK AddCategory(AAX_HostObject effect, std::uint32_t category) override;
    AAX_Result AAX_CALLBACK AddProcPtr(AAX_HostObject effect, AAX_CreateObjectProc creator, AAX_ProcPtrID id) override;
    AAX_HostObject AAX_CALLBACK NewComponentDescriptor(AAX_HostObject effect) override;
    AAX_Result AAX_CALLBACK AddComponent(AAX_HostObject effect, AAX_HostObject component) override;
    AAX_Result AAX_CALLBACK AddAudioIn(AAX_HostObject component, AAX_CFieldIndex field) override;
    AAX_Result AAX_CALLBACK AddAudioOut(AAX_HostObject component, AAX_CFieldIndex field) override;
    AAX_Result AAX_CALLBACK AddAudioBufferLength(AAX_HostObject component, AAX_CFieldIndex field) override;
    AAX_Result AAX_CALLBACK AddNode(AAX_HostObject component, AAX_CFieldIndex field, AAX_NodeKind kind,
                                    const char* name, std::uint32_t channelMask) override;
    AAX_Result AAX_CALLBACK AddMeters(AAX_HostObject component, AAX_CFieldIndex field, const AAX_CTypeID* meterIds,
                                      std::uint32_t meterCount) override;
    AAX_Result AAX_CALLBACK AddPrivateData(AAX_HostObject component, AAX_CFieldIndex field,
                                           std::int32_t sizeBytes) override;
    AAX_HostObject AAX_CALLBACK NewPropertyMap(AAX_HostObject component) override;
    AAX_Result AAX_CALLBACK AddProcessProc(AAX_HostObject component, AAX_ProcessProc proc,
                                           AAX_HostObject propertyMap) override;
    AAX_Result AAX_CALLBACK AddProperty(AAX_HostObject propertyMap, AAX_CPropertyID id,
                                        AAX_CPropertyValue value) override;

private:
    struct Object {
        std::string name;
        Component component;                                      // for components
        std::map<AAX_CPropertyID, AAX_CPropertyValue> properties; // for property maps
    };

    // Logs "call(args)"; returns the failure result that applies, if any (fails is set).
    AAX_Result Record(const std::string& call, const std::string& args, bool* fails = nullptr);
    AAX_HostObject New(const std::string& call, const std::string& line, const std::string& prefix);
    static Object& Of(AAX_HostObject object) { return *static_cast<Object*>(object); }
    static std::string NameOf(AAX_HostObject object) { return object ? Of(object).name : "null"; }

    std::deque<Object> objects_; // stable addresses: they are the host objects
    std::map<std::string, int> counts_;
};

// Formats a value as the log shows codes and stem formats: 0x%08X.
std::string Hex(std::uint32_t value);

} // namespace aax_test
