#pragma once
// Why a cache request was answered as it was; read only when the success flag is false.
namespace velmo {

enum class CacheErrorEnum {
    NONE = 0,
    NOT_IN_CACHE_GROUP = 1,
    VERIFICATION_HASH_DOESNT_MATCH = 2,
    FILE_HAS_NO_BYTES = 3,
    EXCEPTION_RAISED = 4,
};

}  // namespace velmo
