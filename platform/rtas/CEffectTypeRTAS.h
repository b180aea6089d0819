// One effect type of a plug-in group: the identity of one channel layout (type, product and
// category codes, names, stem formats), its option set, the value it reports for the
// processing-context query, and the creator of its process objects.
//
// Threads: built and read on the host's thread during the library's open; CreateProcess on
// the thread that instantiates the plug-in.
#pragma once

#include "platform/rtas/RtasOptionSet.h"

#include <cstdint>
#include <string>

class CEffectProcess;

// Makes a new process object, or returns null when none could be made.
using RtasProcessCreator = CEffectProcess* (*)();

class CEffectTypeRTAS {
public:
    // The query by which the host asks an effect type for its default processing context.
    static constexpr int32_t kContextQuery = 32;

    CEffectTypeRTAS(int32_t typeId, int32_t productId, int32_t category);

    // Names, each ended by "\n" (a list of names).
    void SetTypeNames(const char* names);
    // The value the type reports for kContextQuery.
    void SetContextQueryValue(int32_t value) { contextQueryValue_ = value; }
    // Input and output stem formats, and the third stem value.
    void SetStemFormats(int32_t input, int32_t output, int32_t third);
    void AddOption(int32_t option) { options_.Add(option); }
    void SetProcessCreator(RtasProcessCreator creator) { creator_ = creator; }

    int32_t TypeId() const { return typeId_; }
    int32_t ProductId() const { return productId_; }
    int32_t Category() const { return category_; }
    const std::string& TypeNames() const { return typeNames_; }
    // The host's queries: kContextQuery gives the defined value, any other query 0.
    int32_t Query(int32_t query) const { return query == kContextQuery ? contextQueryValue_ : 0; }
    int32_t InputStemFormat() const { return inputStemFormat_; }
    int32_t OutputStemFormat() const { return outputStemFormat_; }
    int32_t ThirdStemValue() const { return thirdStemValue_; }
    // 1 for a listed option, 0 otherwise.
    int32_t Option(int32_t option) const { return options_.Answer(option); }
    const RtasOptionSet& Options() const { return options_; }
    RtasProcessCreator ProcessCreator() const { return creator_; }

    // A new process object through the creator; null without a creator or when it fails.
    CEffectProcess* NewProcess() const { return creator_ ? creator_() : nullptr; }

private:
    int32_t typeId_;
    int32_t productId_;
    int32_t category_;
    std::string typeNames_;
    int32_t contextQueryValue_ = 0;
    int32_t inputStemFormat_ = -1;
    int32_t outputStemFormat_ = -1;
    int32_t thirdStemValue_ = 0;
    RtasOptionSet options_;
    RtasProcessCreator creator_ = nullptr;
};
