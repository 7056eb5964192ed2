/*
 * Reads and stores FTP passwords in the system keychain through QtKeychain, under one service
 * name. Each asynchronous job becomes a blocking call by running a local event loop until the job
 * finishes.
 */
#include "Credentials.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace korvane::update {
namespace {

constexpr const char* kService = "korvane";

// Runs a keychain job to its end; the store answers asynchronously.
void RunJob(QKeychain::Job& job)
{
    // The job lives on the caller's stack, so it must not delete itself after finishing.
    job.setAutoDelete(false);
    QEventLoop loop;
    // This is connected before start, so a job that finishes at once still ends the loop.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

}  // namespace

std::string FtpAccount(const std::string& user, const std::string& host)
{
    return user + "@" + host;
}

std::optional<std::string> CredentialStore::Password(const std::string& account)
{
    QKeychain::ReadPasswordJob job(QString::fromLatin1(kService));
    job.setKey(QString::fromStdString(account));
    RunJob(job);
    // A missing entry is no error and gives nothing; every other failure throws.
    if (job.error() == QKeychain::EntryNotFound)
        return std::nullopt;
    if (job.error() != QKeychain::NoError)
        throw CredentialError("The credential store cannot be read: " + job.errorString().toStdString());
    return job.textData().toStdString();
}

void CredentialStore::Store(const std::string& account, const std::string& password)
{
    QKeychain::WritePasswordJob job(QString::fromLatin1(kService));
    job.setKey(QString::fromStdString(account));
    job.setTextData(QString::fromStdString(password));
    RunJob(job);
    if (job.error() != QKeychain::NoError)
        throw CredentialError("The password cannot be stored in the credential store: " + job.errorString().toStdString());
}

}  // namespace korvane::update
