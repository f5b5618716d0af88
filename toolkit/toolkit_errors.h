// The toolkit's last-error codes and their texts.
#pragma once

enum ToolkitError : unsigned short {
    kToolkitNoError = 0,
    kToolkitNotInitialized = 1,
    kRotaryClassFailed = 2,
    kI2pClassFailed = 3,
    kFreeClassFailed = 4,
    kSlideClassFailed = 5,
    k3DListClassFailed = 6,
    kVgridClassFailed = 7,
    k2DListClassFailed = 8,
    kValueTipClassFailed = 9,
};

// The message-table text of a code; an unknown code gives an empty text.
const char* ToolkitErrorText(unsigned code);
