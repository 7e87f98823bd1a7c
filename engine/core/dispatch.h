// Calling an operation found by name, with the argument rules shared by named messages,
// event delegates, delayed calls and animation events.
#pragma once

#include <string_view>

#include "engine/core/message_arg.h"
#include "engine/core/type_info.h"

namespace lk {

class Component;

// What kind of call is made, for error lines: `Message "OnTouchDown"`.
enum class CallKind { Message, EventDelegate, DelayedCall, AnimationEvent };

// Calls `method` on `target` with `arg`. A receiver without a parameter drops the argument;
// an argument of the wrong kind is a mistake in game code or scene data: one error line
// naming the call, the object and the component, and no call. Returns whether it was made.
bool callMethod(Component& target, const MethodInfo& method, const MessageArg& arg, CallKind kind);

// `Type` on "object name", for error lines.
std::string describeComponent(const Component& component);

}  // namespace lk
