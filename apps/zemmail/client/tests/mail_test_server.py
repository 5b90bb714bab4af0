#!/usr/bin/env python3
"""Throwaway mail servers for the mail client's tests.

SMTP (aiosmtpd) and POP3 (twisted) on the loopback address at ports the
system chooses, over Maildirs under --root, one per user (root/<user>).
Once every listener is up, the first line of standard output is
"PORTS smtp=<n> smtps=<n> pop3=<n> pop3s=<n>".

  --users a:pw,b:pw   the accounts (a mail to <user>@... goes to its Maildir)
  --cert FILE         PEM with certificate and key: SMTP requires STARTTLS
                      and POP3 STLS before a login, and the "s" listeners
                      speak TLS from the start
  --no-tls            no TLS at all; a login is then taken in the clear
  --log FILE          what reached the server, one line per event; a
                      password that crossed without TLS is written there
  --drop-retr N       RETR N sends half the mail, then drops the connection
  --list-size N=B     LIST announces B bytes for mail N
  --huge N            RETR N streams 101 MiB (LIST announces 1000 bytes)
  --stall-retr N      RETR N is taken and never answered
  --close-retr N      RETR N sends half the mail, then closes the connection
                      in order (no end mark), as a server that dies
  --refuse-data       SMTP refuses every mail at the end of its data
  --size-limit B      SMTP takes mails of at most B bytes (300 MiB)
  --only-login        SMTP offers AUTH LOGIN alone (else PLAIN and LOGIN)
"""
import argparse
import asyncio
import io
import mailbox
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

from twisted.internet import asyncioreactor

LOG = None


def log(text):
    if LOG is not None:
        LOG.write(text + "\n")
        LOG.flush()


class Handler:
    def __init__(self, root, users, refuse_data):
        self.root = root
        self.users = users
        self.refuse_data = refuse_data

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        log("EHLO " + hostname)
        session.host_name = hostname
        return responses

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        log("MAIL " + address)
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        local = address.split("@")[0]
        if local not in self.users:
            log("RCPT refused " + address)
            return "550 no such user here"
        log("RCPT " + address)
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.refuse_data:
            log("DATA refused")
            return "554 5.6.0 message refused"
        for address in envelope.rcpt_tos:
            box = mailbox.Maildir(os.path.join(self.root, address.split("@")[0]), create=True)
            box.add(envelope.original_content)
        log("DATA stored %d bytes" % len(envelope.original_content))
        return "250 Message accepted"


def make_authenticator(users, implicit):
    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        password = auth_data.password.decode("utf-8", "replace")
        tls = implicit or getattr(server, "_tls_protocol", None) is not None
        line = "AUTH %s %s tls=%s" % (mechanism, login, tls)
        if not tls:
            line += " CLEAR " + password
        log(line)
        return AuthResult(success=users.get(login) == password, handled=False)

    return authenticator


def main():
    global LOG
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--users", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--no-tls", action="store_true")
    parser.add_argument("--log")
    parser.add_argument("--drop-retr", type=int, default=0)
    parser.add_argument("--list-size", default="")
    parser.add_argument("--huge", type=int, default=0)
    parser.add_argument("--stall-retr", type=int, default=0)
    parser.add_argument("--close-retr", type=int, default=0)
    parser.add_argument("--refuse-data", action="store_true")
    parser.add_argument("--size-limit", type=int, default=300 * 1024 * 1024)
    parser.add_argument("--only-login", action="store_true")
    args = parser.parse_args()

    if args.log:
        LOG = open(args.log, "a", buffering=1)
    users = dict(pair.split(":", 1) for pair in args.users.split(","))
    os.makedirs(args.root, exist_ok=True)
    for user in users:
        mailbox.Maildir(os.path.join(args.root, user), create=True)
        # Where the POP3 side moves a deleted mail.
        for sub in ("cur", "new", "tmp"):
            os.makedirs(os.path.join(args.root, user, ".Trash", sub), exist_ok=True)
    list_sizes = {}
    if args.list_size:
        number, size = args.list_size.split("=")
        list_sizes[int(number)] = int(size)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    asyncioreactor.install(loop)
    from twisted.cred import checkers, portal
    from twisted.internet import protocol, reactor, ssl as tssl
    from twisted.mail import maildir, pop3
    from zope.interface import implementer

    context = None
    if args.cert and not args.no_tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert)

    handler = Handler(args.root, users, args.refuse_data)

    def smtp_factory(implicit):
        def make():
            common = {"data_size_limit": args.size_limit,
                      "auth_exclude_mechanism": ["PLAIN"] if args.only_login else None}
            if context is None:
                return SMTP(handler, auth_require_tls=False, authenticator=make_authenticator(users, False), **common)
            if implicit:
                return SMTP(handler, auth_require_tls=False, authenticator=make_authenticator(users, True), **common)
            return SMTP(handler, tls_context=context, require_starttls=True, auth_require_tls=True,
                        authenticator=make_authenticator(users, False), **common)
        return make

    smtp = loop.run_until_complete(loop.create_server(smtp_factory(False), "127.0.0.1", 0))
    smtps = None
    if context is not None:
        smtps = loop.run_until_complete(loop.create_server(smtp_factory(True), "127.0.0.1", 0, ssl=context))

    class Box:
        def __init__(self, inner):
            self.inner = inner

        def listMessages(self, i=None):
            if i is None:
                return [self.listMessages(k) for k in range(len(self.inner.listMessages()))]
            if i + 1 in list_sizes:
                return list_sizes[i + 1]
            if i + 1 == args.huge:
                return 1000
            return self.inner.listMessages(i)

        def getMessage(self, i):
            # In binary, with the line ends a Maildir on this system has:
            # the protocol writes each as CR LF.
            with open(self.inner.list[i], "rb") as f:
                return io.BytesIO(f.read().replace(b"\r\n", b"\n"))

        def __getattr__(self, name):
            return getattr(self.inner, name)

    @implementer(portal.IRealm)
    class Realm:
        def requestAvatar(self, avatarId, mind, *interfaces):
            user = avatarId.decode() if isinstance(avatarId, bytes) else avatarId
            box = Box(maildir.MaildirMailbox(os.path.join(args.root, user)))
            return pop3.IMailbox, box, lambda: None

    checker = checkers.InMemoryUsernamePasswordDatabaseDontUse()
    for user, password in users.items():
        checker.addUser(user.encode(), password.encode())
    the_portal = portal.Portal(Realm(), [checker])
    tls_options = None
    if context is not None:
        tls_options = tssl.DefaultOpenSSLContextFactory(args.cert, args.cert)

    class POP3(pop3.POP3):
        implicit = False
        portal = the_portal
        AUTH_CMDS = pop3.POP3.AUTH_CMDS + [b"STLS"]

        def connectionMade(self):
            self.tls = self.implicit
            # A greeting without an APOP challenge: the login is USER and
            # PASS.
            self.successResponse(b"mail test server ready")
            self.setTimeout(self.timeOut)

        def lineReceived(self, line):
            words = line.split(b" ")
            verb = words[0].upper()
            if self.tls or verb not in (b"PASS", b"APOP", b"USER"):
                log("POP3 " + (verb.decode("ascii", "replace") if verb in (b"PASS", b"APOP") else
                               line.decode("ascii", "replace")))
            else:
                log("POP3 CLEAR " + line.decode("ascii", "replace"))
            return super().lineReceived(line)

        def listCapabilities(self):
            caps = super().listCapabilities()
            if tls_options is not None and not self.tls:
                caps.append(b"STLS")
            return caps

        def do_STLS(self):
            if tls_options is None or self.tls:
                self.failResponse(b"STLS not offered")
                return
            self.successResponse(b"Begin TLS negotiation")
            self.transport.startTLS(tls_options)
            self.tls = True

        def processCommand(self, command, *args_):
            if tls_options is not None and not self.tls and command.upper() in (b"USER", b"PASS", b"APOP", b"AUTH"):
                self.failResponse(b"TLS required")
                return None
            return super().processCommand(command, *args_)

        def do_RETR(self, i):
            number = int(i)
            if number == args.drop_retr:
                fp = self.mbox.getMessage(number - 1)
                content = fp.read()
                self.successResponse(b"%d" % len(content))
                self.transport.write(self.transformChunk(content[: len(content) // 2]))
                log("POP3 dropped RETR %d" % number)
                reactor.callLater(0.05, self.transport.abortConnection)
                return None
            if number == args.stall_retr:
                log("POP3 stalled RETR %d" % number)
                self.setTimeout(None)
                return None
            if number == args.close_retr:
                fp = self.mbox.getMessage(number - 1)
                content = fp.read()
                self.successResponse(b"%d" % len(content))
                self.transport.write(self.transformChunk(content[: len(content) // 2]))
                log("POP3 closed RETR %d" % number)
                reactor.callLater(0.05, self.transport.loseConnection)
                return None
            if number == args.huge:
                self.successResponse(b"huge")
                line = b"x" * 998 + b"\r\n"
                chunk = b"Subject: huge\r\n\r\n" + line * 1000
                state = {"sent": 0}

                def more():
                    if not self.transport.connected or state["sent"] > 101 * 1024 * 1024:
                        return
                    self.transport.write(chunk)
                    state["sent"] += len(chunk)
                    reactor.callLater(0.001, more)

                more()
                return None
            return super().do_RETR(i)

    class ImplicitPOP3(POP3):
        implicit = True

    def pop3_factory(kind):
        factory = protocol.ServerFactory()
        factory.protocol = kind
        factory.portal = the_portal
        factory.noisy = False
        return factory

    pop = reactor.listenTCP(0, pop3_factory(POP3), interface="127.0.0.1")
    pops = None
    if tls_options is not None:
        pops = reactor.listenSSL(0, pop3_factory(ImplicitPOP3), tls_options, interface="127.0.0.1")

    def port_of(server):
        return server.sockets[0].getsockname()[1] if server is not None else 0

    sys.stdout.write("PORTS smtp=%d smtps=%d pop3=%d pop3s=%d\n" % (
        port_of(smtp), port_of(smtps), pop.getHost().port, pops.getHost().port if pops is not None else 0))
    sys.stdout.flush()
    reactor.run()


if __name__ == "__main__":
    main()
