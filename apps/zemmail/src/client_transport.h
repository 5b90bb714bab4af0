// The mail client as the dialogs' transport: a job file sent through
// CMailClient::SendMail, a fetch through CMailClient::ReceiveMail, a stop
// through CMailClient::Stop. Only in a build with the client.
#pragma once

#include <memory>

#include "mail_transport.h"

// A transport over a new CMailClient; null in a build without the client.
std::unique_ptr<MailTransport> MakeClientTransport();
