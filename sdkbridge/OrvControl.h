#pragma once
#include "sdkbridge/SdkTypes.h"

namespace bulwark::sdk {

class IAnaly;
class ILog;
class IPush;
class IUser;

/// Chooses each module's implementation once per process: the editor stubs when the game
/// runs as the editor, the platform (Android) variants otherwise. Later calls hand out the
/// same object. Outside an engine every getter answers null.
class OrvControl {
public:
    OrvControl() = delete;

    [[nodiscard]] static IPush* getPushImpl();
    [[nodiscard]] static IUser* getUserImpl();
    [[nodiscard]] static ILog* getLogImpl();
    [[nodiscard]] static IAnaly* getAnalyImpl();
    /// The platform kind (always GP).
    [[nodiscard]] static QPlatType GetPlat();
    /// Whether the editor variants are in force (the application's editor flag, read once).
    [[nodiscard]] static bool IsEditor();
};

}  // namespace bulwark::sdk
