#!/usr/bin/python3
"""The FTP server of the download tests: pyftpdlib on a free loopback port.

Prints "PORT <n>" once it listens. Options shape its behaviour:
  --refuse-size        answers SIZE with 550
  --cut-after BYTES    closes every data connection after that many bytes
  --tls CERT KEY       offers explicit TLS (AUTH TLS) with that certificate
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("user")
parser.add_argument("password")
parser.add_argument("--refuse-size", action="store_true")
parser.add_argument("--cut-after", type=int, default=0)
parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
args = parser.parse_args()

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elr")

base = FTPHandler
if args.tls:
    from pyftpdlib.handlers import TLS_FTPHandler
    base = TLS_FTPHandler


class Handler(base):
    pass


Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0.1
Handler.passive_ports = None
Handler.masquerade_address = None
if args.tls:
    Handler.certfile = args.tls[0]
    Handler.keyfile = args.tls[1]
if args.refuse_size:
    def ftp_SIZE(self, path):
        self.respond("550 SIZE not allowed here.")
    Handler.ftp_SIZE = ftp_SIZE
if args.cut_after:
    class CuttingDTP(Handler.dtp_handler):
        sent = 0

        def send(self, data):
            room = args.cut_after - self.sent
            if room <= 0:
                self.close()
                return 0
            sent = super().send(data[:room])
            self.sent += sent
            return sent
    Handler.dtp_handler = CuttingDTP
    Handler.use_sendfile = False

server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.address[1], flush=True)
server.serve_forever(handle_exit=True)
