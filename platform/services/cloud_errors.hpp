#pragma once
// Error codes of the cloud service. Kinds: Authentication (sign-in and linking), Request (the
// call did not get through), Other.
namespace platform::services::cloud_errors {

// Request: the call did not reach the service (no network); callers only log it.
inline constexpr int kRequestLogOnly = 1;
inline constexpr int kTransportError = kRequestLogOnly;
inline constexpr int kNotInitialized = 2;

// Authentication.
inline constexpr int kInvalidUserState = 10000;      // already signed in
inline constexpr int kNoActiveSession = 10001;       // not signed in
inline constexpr int kInvalidParameters = 10002;     // empty token and the like
inline constexpr int kAccountAlreadyLinked = 10003;  // the account belongs to another player
inline constexpr int kInvalidSessionToken = 10007;   // the cached session is no longer valid

// Other.
inline constexpr int kBackendUnreadable = 20000;

}  // namespace platform::services::cloud_errors
