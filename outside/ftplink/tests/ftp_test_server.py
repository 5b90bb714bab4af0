#!/usr/bin/env python3
"""A throwaway FTP server for the ftplink tests.

One user with full rights on one folder, on the loopback address and a port
the system chooses, which is written as "PORT <n>" on the first line of
standard output once the server listens. Unprivileged; no configuration
outside its arguments.

  --cert FILE        PEM file holding the certificate and its key: the server
                     offers explicit TLS (AUTH TLS) and, with --tls-required,
                     refuses a login or a transfer that is not encrypted.
  --die-after N      the process ends at once (as if killed) after N bytes of
                     one transfer went over a data connection.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


def dying_dtp(base, limit):
    class DyingDTPHandler(base):
        def use_sendfile(self):
            return False

        def send(self, data):
            result = super().send(data)
            if self.tot_bytes_sent >= limit:
                os._exit(3)
            return result

        def handle_read_event(self):
            super().handle_read_event()
            if self.tot_bytes_received >= limit:
                os._exit(3)

    return DyingDTPHandler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--tls-required", action="store_true")
    parser.add_argument("--die-after", type=int, default=0)
    args = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")

    if args.cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class Handler(TLS_FTPHandler):
            pass

        class SecureDTPHandler(TLS_DTPHandler):
            # libcurl starts the data connection's TLS handshake as soon as
            # it connects, before it sends the transfer command; pyftpdlib
            # takes a readable data channel without a transfer for a closed
            # one and drops it. Readable while the handshake is pending.
            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        Handler.certfile = args.cert
        Handler.tls_control_required = args.tls_required
        Handler.tls_data_required = args.tls_required
        dtp = SecureDTPHandler
    else:

        class Handler(FTPHandler):
            pass

        dtp = DTPHandler
    if args.die_after > 0:
        dtp = dying_dtp(dtp, args.die_after)
    Handler.dtp_handler = dtp
    Handler.authorizer = authorizer
    Handler.passive_ports = None
    Handler.use_sendfile = False
    Handler.auth_failed_timeout = 0.01

    server = FTPServer(("127.0.0.1", 0), Handler)
    sys.stdout.write("PORT %d\n" % server.address[1])
    sys.stdout.flush()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
