#include "platform/io/file_fault_control.hpp"

#include "platform/io/detail/fault_state.hpp"
#include "platform/io/file_system.hpp"

namespace platform::io {

void FileFaultControl::failReads(const std::string& prefix) {
    files().faults_->failReads(prefix);
}
void FileFaultControl::failWrites(const std::string& prefix) {
    files().faults_->failWrites(prefix);
}
void FileFaultControl::diskFullAfter(uint64_t bytes) {
    files().faults_->diskFullAfter(bytes);
}
void FileFaultControl::partialWrite(const std::string& prefix, uint64_t keepBytes) {
    files().faults_->partialWrite(prefix, keepBytes);
}
void FileFaultControl::readOnly(const std::string& folder) {
    files().faults_->readOnly(folder);
}
void FileFaultControl::clear() {
    files().faults_->clear();
}

}  // namespace platform::io
