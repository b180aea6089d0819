// The linear gain of a decibel parameter that the chain reads in every block. The exponential
// is taken only when the parameter's value differs from the one last converted; an unchanged
// value gives the gain it gave before, so the result is IParam::DbToAmp's, bit for bit.
//
// Audio thread, under the per-instance lock. Real-time safe.
#pragma once

#include "platform/iplug/IParam.h"

#include <limits>

class DbGainMemo {
public:
    double Of(const IParam& param)
    {
        const double db = param.Value();
        // Equal values convert alike (+0 and -0 both give 1); a NaN never equals and is converted.
        if (!(db == db_)) {
            db_ = db;
            gain_ = IParam::DbToAmpOf(db);
        }
        return gain_;
    }

private:
    double db_ = std::numeric_limits<double>::quiet_NaN();
    double gain_ = 1.0;
};
