// Method order of every interface: the vtable slot of each method, read from its member
// pointer (Itanium C++ ABI: a pointer to a virtual member function holds 1 + the slot's byte
// offset), against the slots hosts call.
#include "platform/vst3/IAudioProcessor.h"
#include "platform/vst3/IBStream.h"
#include "platform/vst3/IComponent.h"
#include "platform/vst3/IConnectionPoint.h"
#include "platform/vst3/IEditController.h"
#include "platform/vst3/IHostApplication.h"
#include "platform/vst3/IParameterChanges.h"
#include "platform/vst3/IPlugView.h"
#include "platform/vst3/IPluginFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Reads the vtable slot from a member-function pointer's two raw words: the first holds 1 plus the
// slot's byte offset for a virtual function, the second the this-adjustment. Example on a 64-bit
// build: slot 3 is stored as 1 + 24 = 25, and (25 - 1) / 8 gives 3.
template <class Member> long SlotOf(Member member)
{
    // The build stops where a member pointer is not two pointer-sized words, since the reading
    // below relies on that shape.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t raw[2];
    // memcpy copies the pointer's object representation without reading the member-pointer type
    // through another type.
    std::memcpy(raw, &member, sizeof raw);
    // An even first word is not a virtual entry, and a non-zero adjustment means the method is
    // reached through a shifted base. Either way the result is -1, which matches no expected slot.
    if ((raw[0] & 1) == 0 || raw[1] != 0)
        return -1; // not a virtual function of a single-inheritance chain
    // Turns the byte offset into a slot index by dividing by the size of one vtable entry.
    return static_cast<long>((raw[0] - 1) / sizeof(void*));
}

// One row of the table: the method's name for failure messages, the slot measured from its
// pointer, and the slot hosts call.
struct SlotCase {
    const char* method;
    long slot;
    long expected;
};

// Builds a row as one expression so the SLOT macro can be used inside the braced table.
SlotCase MakeCase(const char* method, long slot, long expected)
{
    return SlotCase { method, slot, expected };
}

// Stringizes the qualified name for the failure message and measures the slot of the same member
// pointer in one step.
#define SLOT(method, expected) MakeCase(#method, SlotOf(&method), expected)

TEST(VtableLayout, MethodsSitInTheSlotsHostsCall)
{
    // Interfaces deriving straight from FUnknown start at slot 3, those deriving through
    // IPluginBase start at 5, and the factory chain numbers on across its bases. A method named
    // through a derived class keeps its base slot, as IComponent::initialize does at 3.
    const SlotCase cases[] = {
        SLOT(FUnknown::queryInterface, 0),
        SLOT(FUnknown::addRef, 1),
        SLOT(FUnknown::release, 2),
        SLOT(IPluginBase::initialize, 3),
        SLOT(IPluginBase::terminate, 4),

        SLOT(IPluginFactory3::getFactoryInfo, 3),
        SLOT(IPluginFactory3::countClasses, 4),
        SLOT(IPluginFactory3::getClassInfo, 5),
        SLOT(IPluginFactory3::createInstance, 6),
        SLOT(IPluginFactory3::getClassInfo2, 7),
        SLOT(IPluginFactory3::getClassInfoUnicode, 8),
        SLOT(IPluginFactory3::setHostContext, 9),

        SLOT(IComponent::initialize, 3),
        SLOT(IComponent::getControllerClassId, 5),
        SLOT(IComponent::setIoMode, 6),
        SLOT(IComponent::getBusCount, 7),
        SLOT(IComponent::getBusInfo, 8),
        SLOT(IComponent::getRoutingInfo, 9),
        SLOT(IComponent::activateBus, 10),
        SLOT(IComponent::setActive, 11),
        SLOT(IComponent::setState, 12),
        SLOT(IComponent::getState, 13),

        SLOT(IAudioProcessor::setBusArrangements, 3),
        SLOT(IAudioProcessor::getBusArrangement, 4),
        SLOT(IAudioProcessor::canProcessSampleSize, 5),
        SLOT(IAudioProcessor::getLatencySamples, 6),
        SLOT(IAudioProcessor::setupProcessing, 7),
        SLOT(IAudioProcessor::setProcessing, 8),
        SLOT(IAudioProcessor::process, 9),
        SLOT(IAudioProcessor::getTailSamples, 10),
        SLOT(IProcessContextRequirements::getProcessContextRequirements, 3),

        SLOT(IEditController::terminate, 4),
        SLOT(IEditController::setComponentState, 5),
        SLOT(IEditController::setState, 6),
        SLOT(IEditController::getState, 7),
        SLOT(IEditController::getParameterCount, 8),
        SLOT(IEditController::getParameterInfo, 9),
        SLOT(IEditController::getParamStringByValue, 10),
        SLOT(IEditController::getParamValueByString, 11),
        SLOT(IEditController::normalizedParamToPlain, 12),
        SLOT(IEditController::plainParamToNormalized, 13),
        SLOT(IEditController::getParamNormalized, 14),
        SLOT(IEditController::setParamNormalized, 15),
        SLOT(IEditController::setComponentHandler, 16),
        SLOT(IEditController::createView, 17),
        SLOT(IEditController2::setKnobMode, 3),
        SLOT(IEditController2::openHelp, 4),
        SLOT(IEditController2::openAboutBox, 5),

        SLOT(IConnectionPoint::connect, 3),
        SLOT(IConnectionPoint::disconnect, 4),
        SLOT(IConnectionPoint::notify, 5),
        SLOT(IMessage::getMessageID, 3),
        SLOT(IMessage::setMessageID, 4),
        SLOT(IMessage::getAttributes, 5),
        SLOT(IComponentHandler::beginEdit, 3),
        SLOT(IComponentHandler::performEdit, 4),
        SLOT(IComponentHandler::endEdit, 5),
        SLOT(IComponentHandler::restartComponent, 6),

        SLOT(IPlugView::isPlatformTypeSupported, 3),
        SLOT(IPlugView::attached, 4),
        SLOT(IPlugView::removed, 5),
        SLOT(IPlugView::onWheel, 6),
        SLOT(IPlugView::onKeyDown, 7),
        SLOT(IPlugView::onKeyUp, 8),
        SLOT(IPlugView::getSize, 9),
        SLOT(IPlugView::onSize, 10),
        SLOT(IPlugView::onFocus, 11),
        SLOT(IPlugView::setFrame, 12),
        SLOT(IPlugView::canResize, 13),
        SLOT(IPlugView::checkSizeConstraint, 14),
        SLOT(IPlugFrame::resizeView, 3),
        SLOT(Linux::IRunLoop::registerEventHandler, 3),
        SLOT(Linux::IRunLoop::unregisterEventHandler, 4),
        SLOT(Linux::IRunLoop::registerTimer, 5),
        SLOT(Linux::IRunLoop::unregisterTimer, 6),
        SLOT(Linux::IEventHandler::onFDIsSet, 3),
        SLOT(Linux::ITimerHandler::onTimer, 3),

        SLOT(IBStream::read, 3),
        SLOT(IBStream::write, 4),
        SLOT(IBStream::seek, 5),
        SLOT(IBStream::tell, 6),
        SLOT(IParameterChanges::getParameterCount, 3),
        SLOT(IParameterChanges::getParameterData, 4),
        SLOT(IParameterChanges::addParameterData, 5),
        SLOT(IParamValueQueue::getParameterId, 3),
        SLOT(IParamValueQueue::getPointCount, 4),
        SLOT(IParamValueQueue::getPoint, 5),
        SLOT(IParamValueQueue::addPoint, 6),
        SLOT(IHostApplication::getName, 3),
        SLOT(IHostApplication::createInstance, 4),
    };
    // Every row is checked and a mismatch is tagged with the method name, so all wrong slots are
    // reported in one run.
    for (const SlotCase& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.method;
}

// A virtual destructor would take slots 0 and 1 and move every method.
static_assert(!std::has_virtual_destructor_v<FUnknown>);
// has_virtual_destructor also reports a destructor inherited from a base, so each line covers both
// the interface itself and everything it derives from.
static_assert(!std::has_virtual_destructor_v<IPluginFactory3>);
static_assert(!std::has_virtual_destructor_v<IComponent>);
static_assert(!std::has_virtual_destructor_v<IAudioProcessor>);
static_assert(!std::has_virtual_destructor_v<IEditController>);
static_assert(!std::has_virtual_destructor_v<IPlugView>);

} // namespace
