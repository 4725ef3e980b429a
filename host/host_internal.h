// Bookkeeping shared by the two halves of the stand-in host.
#pragma once

#include "host/mx_api.h"

// Starts tracking the arrays a plug-in creates during one call.
MX_HOST_API void hostBeginCall();
// Ends a call: releases what the plug-in created and did not store in
// plhs[0 .. slots - 1]; after a raised error, releases everything it
// created and clears those slots.
MX_HOST_API void hostEndCall(bool raised, mxArray** plhs, int slots);

// What the matrix half calls when a row exceeds the host's limit
// (hostSetRowByteLimit): the MEX half raises MATLAB:nomem through it.
MX_HOST_API void hostSetRowRefusal(void (*refuse)());
