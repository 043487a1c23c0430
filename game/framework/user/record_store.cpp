/*
 * Binds the callbacks of a RecordStore to the static functions of EncryptedRecords. The lambdas
 * capture nothing, so a returned store carries no state, and two of them reach the same records.
 */
#include "game/framework/user/record_store.h"

#include "game/persistence/encrypted_records.h"

namespace VedazEvarav::User {

using IOUtility::EncryptedRecords;

RecordStore EncryptedRecordStore() {
    RecordStore store;
    store.load = [](std::string_view key) { return EncryptedRecords::Load(key); };
    store.save = [](std::string_view key, const std::string& text) { EncryptedRecords::Save(key, text); };
    store.erase = [](std::string_view key) { EncryptedRecords::Delete(key); };
    store.moveAside = [](std::string_view key, std::string_view why) { EncryptedRecords::MoveAside(key, why); };
    return store;
}

}  // namespace VedazEvarav::User
