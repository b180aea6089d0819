// What the framework's plug-in base asks of an attached editor: push values into the
// controls and have them redrawn. The graphics layer implements it; the plug-in base owns
// the attached object and deletes it with itself.
#pragma once

class IGraphicsLink {
public:
    virtual ~IGraphicsLink() = default;

    // Sets every control bound to the parameter to its normalised position (0..1).
    virtual void SetParameterFromPlug(int paramIdx, double normalizedValue) = 0;

    // Sets the value of the control at a control index; an index outside the list is ignored.
    // Safe to call from the audio thread: writes atomics only.
    virtual void SetControlFromPlug(int controlIdx, double normalizedValue) = 0;

    // Marks every control for redraw at the next frame of the window timer.
    virtual void SetAllControlsDirty() = 0;
};
