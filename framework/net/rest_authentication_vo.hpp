#pragma once
// The credentials a REST service sends. The password never goes into a log or a debug text.
#include <string>
#include <utility>

#include "framework/net/rest_authentication_type.hpp"

namespace velmo {

class RESTAuthenticationVO {
public:
    RESTAuthenticationVO(RESTAuthenticationType type, std::string username, std::string password)
        : Type(type), Username(std::move(username)), Password(std::move(password)) {}

    RESTAuthenticationType Type = RESTAuthenticationType::BASIC;
    std::string Username;
    std::string Password;
};

}  // namespace velmo
