#!/usr/bin/python3
"""FTP server of the delivery tests: one user with a password on a temporary root, on 127.0.0.1 and a free
port, printed as "PORT <n>" once it listens. The password comes from the environment variable
FTP_TEST_PASSWORD so that it is not on the command line.

  --tls CERT     AUTH TLS required, with a certificate for 127.0.0.1 from a fresh test authority, whose own
                 certificate is written to CERT (for the client to trust)
  --stall-stor   accepts STOR and then never finishes it (no data read, no final answer)
  --stall-data   reads the first 64 KiB of an upload and then nothing more (a transfer stalled mid-way)
  --full-after N writing a file fails with "no space left" once N bytes of it are written (a full disk)
  --no-rename    refuses RNFR/RNTO
"""
import argparse
import datetime
import ipaddress
import os

import errno

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def write_certificates(ca_path, server_path):
    """A test authority (its certificate to ca_path, for the client to trust) and a server certificate for
    127.0.0.1 that it signed (certificate and key to server_path)."""
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    now = datetime.datetime.now(datetime.timezone.utc)

    def builder(subject, issuer, public_key):
        return (x509.CertificateBuilder()
                .subject_name(subject)
                .issuer_name(issuer)
                .public_key(public_key)
                .serial_number(x509.random_serial_number())
                .not_valid_before(now - datetime.timedelta(minutes=5))
                .not_valid_after(now + datetime.timedelta(days=1)))

    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca_name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "Pinforge Test-CA")])
    ca = (builder(ca_name, ca_name, ca_key.public_key())
          .add_extension(x509.BasicConstraints(ca=True, path_length=0), critical=True)
          .add_extension(x509.KeyUsage(digital_signature=False, content_commitment=False, key_encipherment=False,
                                       data_encipherment=False, key_agreement=False, key_cert_sign=True,
                                       crl_sign=True, encipher_only=False, decipher_only=False), critical=True)
          .sign(ca_key, hashes.SHA256()))

    key = ec.generate_private_key(ec.SECP256R1())
    name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "127.0.0.1")])
    certificate = (builder(name, ca_name, key.public_key())
                   .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]),
                                  critical=False)
                   .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                   .sign(ca_key, hashes.SHA256()))
    with open(ca_path, "wb") as out:
        out.write(ca.public_bytes(serialization.Encoding.PEM))
    with open(server_path, "wb") as out:
        out.write(certificate.public_bytes(serialization.Encoding.PEM))
        out.write(key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                    serialization.NoEncryption()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--tls")
    parser.add_argument("--stall-stor", action="store_true")
    parser.add_argument("--stall-data", action="store_true")
    parser.add_argument("--full-after", type=int)
    parser.add_argument("--no-rename", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, os.environ["FTP_TEST_PASSWORD"], args.root, perm="elradfmwMT")

    if args.tls:
        server_pem = args.tls + ".server.pem"
        write_certificates(args.tls, server_pem)

        from OpenSSL import SSL

        context = SSL.Context(SSL.TLS_SERVER_METHOD)
        context.use_certificate_chain_file(server_pem)
        context.use_privatekey_file(server_pem)
        # The client resumes the control connection's session on each data connection; OpenSSL refuses
        # that unless the server names a session context.
        context.set_session_id(b"pinforge-ftp-test")

        from pyftpdlib.handlers import TLS_DTPHandler

        class EagerTLSDTP(TLS_DTPHandler):
            """Takes the client's TLS handshake on the data connection as soon as it connects: clients
            such as libcurl finish the handshake before they send the transfer command."""

            def __init__(self, sock, cmd_channel):
                super().__init__(sock, cmd_channel)
                if self._ssl_accepting and self.connected:
                    self.modify_ioloop_events(self.ioloop.READ)

            def readable(self):
                return self._ssl_accepting or super().readable()

        class Handler(TLS_FTPHandler):
            ssl_context = context
            tls_control_required = True
            tls_data_required = True
            dtp_handler = EagerTLSDTP
    else:
        class Handler(FTPHandler):
            pass

    if args.stall_stor:
        def stalled_stor(self, file, mode="w"):
            self.respond("150 Ready for the data.")

        Handler.ftp_STOR = stalled_stor

    if args.stall_data:
        base_dtp = Handler.dtp_handler

        class StallingDTP(base_dtp):
            def handle_read(self):
                if self.tot_bytes_received >= 65536:
                    # Out of the loop: the client's data piles up in the socket buffers until it blocks.
                    self.del_channel()
                    return
                base_dtp.handle_read(self)

            handle_read_event = handle_read

        Handler.dtp_handler = StallingDTP

    if args.full_after is not None:
        limit = args.full_after

        class FullFile:
            def __init__(self, file):
                self._file = file
                self._written = 0

            def write(self, data):
                if self._written + len(data) > limit:
                    self._file.write(data[:max(0, limit - self._written)])
                    self._written = limit
                    raise OSError(errno.ENOSPC, "No space left on device")
                self._written += len(data)
                return self._file.write(data)

            def __getattr__(self, name):
                return getattr(self._file, name)

        class FullFS(AbstractedFS):
            def open(self, filename, mode):
                file = AbstractedFS.open(self, filename, mode)
                return FullFile(file) if "w" in mode or "a" in mode else file

        Handler.abstracted_fs = FullFS

    if args.no_rename:
        def refused(self, path):
            self.respond("550 Renaming is not allowed here.")

        Handler.ftp_RNFR = refused
        Handler.ftp_RNTO = refused

    Handler.authorizer = authorizer
    # A wrong password is answered at once, not after the usual delay of several seconds.
    Handler.auth_failed_timeout = 0.1
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
